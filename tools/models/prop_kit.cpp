#include "tools/models/prop_kit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tools {
namespace {

const char* const kPaletteUri = "../textures/palette.png";

// A face counts as buried only this far inside, so faces that merely touch stay.
constexpr float kBuriedMargin = 0.002f;

// Whether every point of `face` lies behind each of another solid's face planes, by the margin.
// Those planes bound the points that see all of that solid's inside, so such a face is inside
// it. A solid with a face without area buries nothing.
bool buriedIn(const Solid& solid, const std::vector<int>& face,
              const std::vector<std::pair<glm::vec3, glm::vec3>>& otherPlanes) {
  for (const auto& [point, normal] : otherPlanes) {
    if (normal == glm::vec3(0.0f)) return false;
    for (int i : face) {
      if (glm::dot(solid.points[static_cast<std::size_t>(i)] - point, normal) > -kBuriedMargin) {
        return false;
      }
    }
  }
  return !otherPlanes.empty();
}

}  // namespace

void PropKit::solid(const Solid& s, const glm::mat4& placement, palette::Swatch colour) {
  Placed placed{s, {}, palette::uv(colour)};
  for (glm::vec3& p : placed.solid.points) p = glm::vec3(placement * glm::vec4(p, 1.0f));
  const glm::vec3 centre = centreOf(placed.solid);
  for (const std::vector<int>& face : placed.solid.faces) {
    const glm::vec3 point =
        face.empty() ? centre : placed.solid.points[static_cast<std::size_t>(face[0])];
    placed.planes.emplace_back(point, outwardNormal(placed.solid, face, centre));
  }
  solids_.push_back(std::move(placed));
}

MeshGeometry PropKit::take() {
  MeshGeometry geometry;
  MeshBuilder builder(geometry);
  for (std::size_t i = 0; i < solids_.size(); ++i) {
    Solid shown = solids_[i].solid;
    std::erase_if(shown.faces, [&](const std::vector<int>& face) {
      for (std::size_t j = 0; j < solids_.size(); ++j) {
        if (j != i && buriedIn(solids_[i].solid, face, solids_[j].planes)) return true;
      }
      return false;
    });
    // The points stay, so the solid's centre, which orients its faces, stays too.
    builder.addSolid(shown, glm::mat4(1.0f), solids_[i].uv);
  }
  solids_.clear();
  return geometry;
}

void PropKit::box(const glm::vec3& centre, const glm::vec3& size, palette::Swatch colour) {
  solid(boxSolid(glm::vec3(0.5f)), placed(centre, size), colour);
}

void PropKit::beam(const glm::vec3& a, const glm::vec3& b, float width, float height,
                   palette::Swatch colour, const glm::vec3& up) {
  solid(boxSolid(glm::vec3(0.5f)), beamPlacement(a, b, width, height, up), colour);
}

// Applied right to left: scale, rotation, then translation, so scaling follows the solid's own
// axes and leaves the position alone.
glm::mat4 placed(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), scale);
}

ModelFile rigidProp(const std::string& name, MeshGeometry mesh, const std::string& textureUri) {
  ModelFile model;
  model.materials.push_back({name + "Material", glm::vec4(1.0f), textureUri});
  model.meshes.push_back({name, {{std::move(mesh), 0}}});
  Node root = namedNode(name);
  root.mesh = 0;
  model.addNode(root, -1);
  return model;
}

ModelFile swingingProp(const std::string& name, MeshGeometry fixed, const glm::vec3& pivot,
                       MeshGeometry swinging) {
  ModelFile model = rigidProp(name, std::move(fixed), kPaletteUri);
  model.meshes.push_back({name + "Swing", {{std::move(swinging), 0}}});
  Node swing = namedNode("Swing", pivot);
  // rigidProp() stored the fixed part as mesh 0, so the one pushed above is 1.
  swing.mesh = 1;
  model.addNode(swing, model.sceneRoots.front());
  return model;
}

}  // namespace tools
