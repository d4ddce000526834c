/*
 * Puts the built-in primitive meshes through a shared set of geometry checks, then hands damaged
 * meshes to checkMeshData to see that it describes the fault. A ShapeCase supplies a factory and
 * the expected results, and every test builds its own mesh, so nothing is shared between tests. A
 * BadMesh instead carries an edit that is applied to a quad. New shapes or faults are covered by
 * adding a row to the matching table.
 */
#include "engine/render/shapes.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/gpu_mesh.h"

namespace engine {
namespace {

struct ShapeCase {
  const char* name;
  std::function<MeshData()> make;
  glm::vec3 boundsMin, boundsMax;
  // Must be false for flat shapes: their centre lies in the plane of their triangles, so the
  // outward check would get a dot product of 0 and fail.
  bool closed;  // every face points away from the centre
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreWellFormedWithExpectedBounds) {
  const MeshData mesh = GetParam().make();
  EXPECT_EQ(checkMeshData(mesh), "");
  EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
  EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.boundsMin[axis], GetParam().boundsMin[axis], 1e-4f);
    EXPECT_NEAR(mesh.boundsMax[axis], GetParam().boundsMax[axis], 1e-4f);
  }
  for (const glm::vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  for (const glm::vec2& uv : mesh.uvs) {
    EXPECT_GE(uv.x, 0.0f);
    EXPECT_LE(uv.x, 1.0f);
    EXPECT_GE(uv.y, 0.0f);
    EXPECT_LE(uv.y, 1.0f);
  }
}

TEST_P(Shapes, TrianglesFaceTheirNormalsUnderTheRenderersWinding) {
  const MeshData mesh = GetParam().make();
  const glm::vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[t]];
    const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
    const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
    // Counter-clockwise on screen in our left-handed world: the face points along cross(c-a, b-a).
    const glm::vec3 facing = glm::cross(c - a, b - a);
    // The length is twice the triangle's area, and a zero vector would have no direction to
    // compare below.
    ASSERT_GT(glm::length(facing), 1e-8f) << "degenerate triangle " << t / 3;
    const glm::vec3 normal = mesh.normals[mesh.indices[t]];
    // With a = (-0.5, -0.5, 0), b = (0.5, -0.5, 0) and c = (0.5, 0.5, 0), cross((1, 1, 0), (1, 0,
    // 0)) is (0, 0, -1), the normal the quad must have.
    EXPECT_GT(glm::dot(facing, normal), 0.0f) << "triangle " << t / 3;
    if (GetParam().closed) {
      EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << t / 3;
    }
  }
}

// The prefix makes this suite BuiltIn/Shapes, which keeps it apart from the plain TEST(Shapes,
// ...) below that does not use the fixture.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, Shapes,
    ::testing::Values(
        ShapeCase{"Cube", [] { return makeCube(); }, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        ShapeCase{"Sphere", [] { return makeSphere(); }, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        ShapeCase{"Plane", [] { return makePlane(); }, {-5, 0, -5}, {5, 0, 5}, false},
        ShapeCase{"Quad", [] { return makeQuad(); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        ShapeCase{
            "Cylinder", [] { return makeCylinder(); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, QuadFacesACameraLookingAlongPlusZ) {
  const MeshData quad = makeQuad();
  for (const glm::vec3& n : quad.normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
  // Texture reads the right way round: the top-left corner samples uv (0, 0).
  for (std::size_t i = 0; i < quad.positions.size(); ++i) {
    if (quad.positions[i].x < 0 && quad.positions[i].y > 0) {
      EXPECT_EQ(quad.uvs[i], glm::vec2(0, 0));
    }
  }
}

struct BadMesh {
  const char* name;
  std::function<void(MeshData&)> spoil;
  const char* expected;
};
void PrintTo(const BadMesh& c, std::ostream* os) {
  *os << c.name;
}

class MeshChecks : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeshChecks, NameTheMeshAndTheFault) {
  MeshData mesh = makeQuad();
  mesh.name = "Carrot";
  GetParam().spoil(mesh);
  const std::string problem = checkMeshData(mesh);
  EXPECT_NE(problem.find("\"Carrot\""), std::string::npos) << problem;
  EXPECT_NE(problem.find(GetParam().expected), std::string::npos) << problem;
}

// NoVertices leaves the normals, uvs and indices in place, so the missing vertices must be
// reported even though the counts no longer agree either.
INSTANTIATE_TEST_SUITE_P(
    Faults, MeshChecks,
    ::testing::Values(
        BadMesh{"NoVertices", [](MeshData& m) { m.positions.clear(); }, "no vertices"},
        BadMesh{"PartialTriangle", [](MeshData& m) { m.indices.pop_back(); }, "multiple of 3"},
        BadMesh{"IndexOutOfRange", [](MeshData& m) { m.indices[0] = 99; }, "out of range"},
        BadMesh{"ShortNormals", [](MeshData& m) { m.normals.pop_back(); }, "normal count"},
        BadMesh{"JointsWithoutWeights",
                [](MeshData& m) { m.joints.assign(m.positions.size(), glm::u16vec4(0)); },
                "joint and weight"},
        BadMesh{"JointBeyondPalette",
                [](MeshData& m) {
                  m.joints.assign(m.positions.size(), glm::u16vec4(0));
                  m.weights.assign(m.positions.size(), glm::vec4(1, 0, 0, 0));
                  // Valid joints are 0 to 63, so 64 is the first bad one. Its weight is 0 here,
                  // which means the index must be checked whatever its weight.
                  m.joints[2].y = 64;
                },
                "beyond the 64 joints"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
