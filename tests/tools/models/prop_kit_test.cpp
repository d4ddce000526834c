// PropKit leaves out the faces buried inside another solid of the same prop: none can be seen
// from outside, and every one would still be set up and binned each frame.
#include <gtest/gtest.h>

#include <vector>

#include "tools/models/prop_kit.h"

namespace {

using tools::MeshGeometry;
using tools::PropKit;

struct Box {
  glm::vec3 centre, size;
};

MeshGeometry kitOf(const std::vector<Box>& boxes) {
  PropKit kit;
  for (const Box& b : boxes) kit.box(b.centre, b.size, tools::palette::Trunk);
  return kit.take();
}

// How many faces of each box remain (two triangles a face). A triangle counts for the box it
// lies on and faces out of, by its normal and by its winding (the renderer's front is
// cross(c - a, b - a)); the last entry counts triangles that face out of no box.
std::vector<int> facesPerBox(const MeshGeometry& mesh, const std::vector<Box>& boxes) {
  std::vector<int> triangles(boxes.size() + 1, 0);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                    c = mesh.positions[mesh.indices[t + 2]];
    const glm::vec3 centre = (a + b + c) / 3.0f, normal = mesh.normals[mesh.indices[t]];
    std::size_t owner = boxes.size();
    for (std::size_t k = 0; k < boxes.size() && owner == boxes.size(); ++k) {
      const glm::vec3 away = centre - boxes[k].centre;
      const bool onIt =
          glm::all(glm::lessThanEqual(glm::abs(away) - boxes[k].size * 0.5f, glm::vec3(1e-4f)));
      if (onIt && glm::dot(normal, away) > 0.0f &&
          glm::dot(glm::cross(c - a, b - a), normal) > 0.0f) {
        owner = k;
      }
    }
    triangles[owner] += 1;
  }
  for (std::size_t k = 0; k < boxes.size(); ++k) triangles[k] /= 2;
  return triangles;
}

TEST(PropKit, LeavesOutOnlyTheFacesWhollyInsideAnotherSolid) {
  const Box big{{0, 1, 0}, {2, 2, 2}};
  struct Case {
    const char* what;
    Box other;
    int otherFaces;  // of its six that remain; the big box keeps all six in every case
  } cases[] = {
      {"wholly inside", {{0, 1, 0}, {1, 1, 1}}, 0},
      // A beam pushed into the big box: only its buried end goes; its sides cross the surface.
      {"poking out", {{1.5f, 1, 0}, {2, 0.5f, 0.5f}}, 5},
      {"face to face", {{2, 1, 0}, {2, 2, 2}}, 6},
      // Its bottom lies on the big box's top, not inside it.
      {"standing on top", {{0, 2.25f, 0}, {0.5f, 0.5f, 0.5f}}, 6},
      {"apart", {{5, 1, 0}, {1, 1, 1}}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Box> boxes = {big, c.other};
    EXPECT_EQ(facesPerBox(kitOf(boxes), boxes), (std::vector<int>{6, c.otherFaces, 0}));
  }
}

}  // namespace
