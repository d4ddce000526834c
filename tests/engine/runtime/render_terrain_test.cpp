// TerrainRenderer: the ground mesh matches the collider the horse stands on, and the riding
// path lies on it as a ribbon with soft edges.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "engine/physics/colliders.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/render/terrain_renderer.h"

namespace engine {
namespace {

// Checks terrain meshes in two ways: through a scene whose TerrainRenderer reads the
// TerrainCollider on the same object, and by calling the mesh builders on small hand-made height
// fields. The scene tests join the tiles with merged() and compare them with the collider's field,
// which is the reference for heights. The hand-made fields use sizes that make path lengths,
// texture coordinates and tile counts easy to work out. Component types are registered in SetUp,
// before load() names them in JSON.
class Terrain : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerEngineTypes();
  }
  // Ground stands at (10, 0, 20) and not at the origin, so mixing up object space and world space
  // would change the results.
  GameObject& load(const std::string& components) {
    addScene("S", R"({"objects": [{"name": "Ground", "position": [10, 0, 20], "components": )" +
                      components + "}]}");
    EXPECT_TRUE(engine.loadSceneNow("S")) << lastError;
    return *engine.scene().roots().front();
  }
};

constexpr const char* kHilly = R"([
  {"type": "TerrainCollider", "size": [40, 0, 30], "cellSize": 2, "hills": [[5, -3, 4]],
   "hillRadius": 6, "center": [0, 0.5, 0]},
  {"type": "TerrainRenderer", "grassTiling": 8,
   "path": [[-15, 0, -10], [0, 0, 0], [15, 0, 5]], "pathWidth": 3}])";

// The tiles as one mesh, for checks that look at the whole ground or path.
std::shared_ptr<const MeshData> merged(const TerrainRenderer::Tiles& tiles) {
  if (tiles.empty()) return nullptr;
  auto mesh = std::make_shared<MeshData>();
  for (const auto& tile : tiles) {
    // Each tile numbers its vertices from 0, so its indices are shifted by the vertices already
    // merged. After a first tile of 4 vertices, index 2 of the second becomes 6. The count must be
    // read before this tile's positions are appended.
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    for (std::uint32_t i : tile->indices) mesh->indices.push_back(base + i);
    mesh->positions.insert(mesh->positions.end(), tile->positions.begin(), tile->positions.end());
    mesh->normals.insert(mesh->normals.end(), tile->normals.begin(), tile->normals.end());
    mesh->uvs.insert(mesh->uvs.end(), tile->uvs.begin(), tile->uvs.end());
    mesh->colors.insert(mesh->colors.end(), tile->colors.begin(), tile->colors.end());
  }
  return mesh;
}

// The faces' outward normals, as the renderer culls them: cross(c - a, b - a).
Vec3 faceNormal(const MeshData& mesh, std::size_t triangle) {
  const Vec3 a = mesh.positions[mesh.indices[triangle * 3]];
  const Vec3 b = mesh.positions[mesh.indices[triangle * 3 + 1]];
  const Vec3 c = mesh.positions[mesh.indices[triangle * 3 + 2]];
  // With a = (0, 0, 0), b = (1, 0, 0) and c = (0, 0, 1) this gives (0, 1, 0), a face turned up.
  // The result is not normalized, since callers test just the sign of y, and a triangle without
  // area gives 0.
  return glm::cross(c - a, b - a);
}

TEST_F(Terrain, GroundMeshHasTheColliderHeightsAndFacesUp) {
  GameObject& ground = load(kHilly);
  const auto mesh = merged(ground.findComponent<TerrainRenderer>()->groundTiles());
  ASSERT_TRUE(mesh);
  const physics::HeightField& field = ground.findComponent<TerrainCollider>()->field();
  EXPECT_EQ(mesh->indices.size(),
            static_cast<std::size_t>((field.columns - 1) * (field.rows - 1) * 6));
  // Each vertex at the collider's surface, in the object's space (the field is centred on it).
  for (std::size_t i = 0; i < mesh->positions.size(); i += 37) {
    const Vec3 p = mesh->positions[i];
    // The field measures from its corner and the mesh from its middle, hence the half sizes: on a
    // field 40 wide, x = -20 becomes 0. The 0.5 is the y of the collider's "center" in kHilly.
    EXPECT_NEAR(p.y, field.heightAt(p.x + field.sizeX() / 2, p.z + field.sizeZ() / 2) + 0.5f,
                1e-4f);
  }
  // What a ray finds on the collider is where the mesh is.
  const Vec3 hillTop = ground.transform().position() + Vec3(4, 0, -3);  // a grid point
  const auto hit = raycast(hillTop + Vec3(0, 50, 0), {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  float nearest = 1e9f;
  for (const Vec3& p : mesh->positions) {
    const Vec3 world = ground.transform().transformPoint(p);
    // Only x and z are compared, so the vertex is found whatever its height. The ray must hit at a
    // grid point for this to match; otherwise nearest stays at 1e9 and the check below fails.
    if (glm::distance(Vec2(world.x, world.z), Vec2(hillTop.x, hillTop.z)) < 1e-3f)
      nearest = world.y;
  }
  EXPECT_NEAR(nearest, hit->point.y, 1e-3f);
  EXPECT_GT(nearest, 4.0f);
  for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t) {
    ASSERT_GT(faceNormal(*mesh, t).y, 0.0f) << "triangle " << t << " faces down";
  }
  for (const Vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST_F(Terrain, GrassRepeatsTheTilingAcrossTheWidth) {
  GameObject& ground = load(kHilly);
  const auto mesh = merged(ground.findComponent<TerrainRenderer>()->groundTiles());
  ASSERT_TRUE(mesh);
  float uMin = 1e9f, uMax = -1e9f;
  for (const Vec2& uv : mesh->uvs) {
    uMin = std::min(uMin, uv.x);
    uMax = std::max(uMax, uv.x);
  }
  // The range is taken over all tiles together, so it equals grassTiling only if the tiles keep
  // the coordinates of the whole ground and do not each start again at 0.
  EXPECT_NEAR(uMax - uMin, 8.0f, 1e-4f);
  EXPECT_EQ(ground.findComponent<TerrainRenderer>()->grassTexture->name, "ground_grass");
  EXPECT_EQ(ground.findComponent<TerrainRenderer>()->pathTexture->name, "ground_path");
}

TEST_F(Terrain, PathLiesOnTheGroundWithSoftEdges) {
  GameObject& ground = load(kHilly);
  const auto path = merged(ground.findComponent<TerrainRenderer>()->pathTiles());
  ASSERT_TRUE(path);
  const physics::HeightField& field = ground.findComponent<TerrainCollider>()->field();
  int opaque = 0, clear = 0;
  float widest = 0.0f;
  {
    ASSERT_FALSE(path->positions.empty());
    for (std::size_t i = 0; i < path->positions.size(); ++i) {
      const Vec3 p = path->positions[i];
      const float below = field.heightAt(p.x + field.sizeX() / 2, p.z + field.sizeZ() / 2) + 0.5f;
      EXPECT_GT(p.y, below) << "above the grass";
      EXPECT_LT(p.y, below + 0.1f) << "but on it";
      opaque += path->colors[i].a == 1.0f;
      clear += path->colors[i].a == 0.0f;
      // The ribbon spans the path's width around its middle line (0, 0) -> (15, 5).
      const Vec2 q(p.x, p.z), d = glm::normalize(Vec2(15, 5));
      // The 2D cross product with the unit direction d is the distance from the middle line, at
      // most half of pathWidth 3. Staying between x = 1 and 14 leaves out the bend at the origin
      // and the path's end.
      if (q.x > 1 && q.x < 14) widest = std::max(widest, std::abs(q.x * d.y - q.y * d.x));
    }
    for (std::size_t t = 0; t < path->indices.size() / 3; ++t) {
      ASSERT_GT(faceNormal(*path, t).y, 0.0f) << "triangle " << t << " faces down";
    }
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(clear, 0) << "edges fade out";
  EXPECT_NEAR(widest, 1.5f, 0.05f);
}

// The length along the path the ribbon covers, in path widths (the uvs' v).
float pathLength(const MeshData& ribbon) {
  float length = 0.0f;
  for (const Vec2& uv : ribbon.uvs) length = std::max(length, uv.y);
  return length;
}

TEST_F(Terrain, APathFollowsItsPointsAndAClosedPathJoinsItsEnds) {
  const std::vector<Vec3> square{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  physics::HeightField flat;
  flat.columns = flat.rows = 11;
  flat.cellSize = 2;
  flat.heights.assign(121, 0.0f);
  const Vec3 corner(-10, 0, -10);
  // The square's sides are 10 long and the path is 1 wide, so lengths in path widths equal world
  // lengths: 3 x 10 open, 4 x 10 closed.
  EXPECT_FLOAT_EQ(pathLength(buildPathMesh(flat, corner, square, 1.0f, false)), 30.0f)
      << "three sides";
  const MeshData loop = buildPathMesh(flat, corner, square, 1.0f, true);
  EXPECT_FLOAT_EQ(pathLength(loop), 40.0f) << "all four sides";
  // The last row lies where the first one does.
  const auto& p = loop.positions;
  // A row across the ribbon has 7 vertices. The closing row repeats the first row's positions with
  // its own v, 40 where the first has 0.
  for (std::size_t j = 0; j < 7; ++j)
    EXPECT_NEAR(glm::distance(p[p.size() - 7 + j], p[j]), 0, 1e-4f);
  EXPECT_TRUE(buildPathMesh(flat, corner, std::span(square).first(1), 1.0f, false).indices.empty());
}

// Each tile holds the triangles over its own square, with their vertices' attributes, and
// together the tiles hold every triangle once.
TEST_F(Terrain, TilesSplitTheGroundBySquares) {
  physics::HeightField field;
  field.columns = field.rows = 9;
  field.cellSize = 1;
  for (int i = 0; i < 81; ++i) field.heights.push_back(static_cast<float>(i % 7));
  const MeshData whole = buildGroundMesh(field, Vec3(0), 4);
  const std::vector<MeshData> tiles = splitIntoTiles(whole, 3.0f);  // 3 + 3 + 2 cells a side
  ASSERT_EQ(tiles.size(), 9u);
  std::size_t triangles = 0;
  for (const MeshData& tile : tiles) {
    ASSERT_EQ(tile.normals.size(), tile.positions.size());
    ASSERT_EQ(tile.colors.size(), tile.positions.size());
    triangles += tile.indices.size() / 3;
    const Vec3 size = tile.boundsMax - tile.boundsMin;
    EXPECT_LE(size.x, 3.0f);
    EXPECT_LE(size.z, 3.0f);
    for (std::size_t i = 0; i < tile.positions.size(); ++i) {
      const Vec3 p = tile.positions[i];
      // Corner (0, 0, 0) and cell size 1 make x and z grid indices: the vertex at x = 2, z = 1 has
      // index 11 and height 11 % 7 = 4. Its u is 1, as 4 repeats over 8 units give 0.5 per unit.
      EXPECT_FLOAT_EQ(p.y, field.heights[static_cast<std::size_t>(p.z * 9 + p.x)]);
      EXPECT_FLOAT_EQ(tile.uvs[i].x, p.x * 0.5f);
    }
  }
  EXPECT_EQ(triangles, whole.indices.size() / 3);
}

TEST_F(Terrain, WithoutAColliderItSaysSoOnceAndDrawsNothing) {
  GameObject& ground = load(R"([{"type": "TerrainRenderer"}])");
  EXPECT_TRUE(ground.findComponent<TerrainRenderer>()->groundTiles().empty());
  EXPECT_EQ(logCount("Ground: TerrainRenderer needs a TerrainCollider on the same object"), 1);
}

}  // namespace
}  // namespace engine
