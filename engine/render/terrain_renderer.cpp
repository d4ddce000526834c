/*
 * Turns a height field into two triangle meshes, the tinted ground and a soft-edged ribbon along
 * the path, and cuts both into tiles. onCreate runs the whole chain: it fills in the default
 * textures, takes the field from the TerrainCollider, works out the field's corner, builds each
 * mesh and splits both by one tile size. The builders sample in field coordinates, which start at
 * 0 in that corner, and add the corner only when they write positions. Input they can't use gives
 * a mesh with a name and no vertices.
 */
#include "engine/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/colliders.h"

namespace engine {
namespace {

// Path vertices sit this far above the grass so the two never fight for the same pixels.
constexpr float kPathLift = 0.05f;
// Columns across the path: enough to follow the ground's curve and give a soft edge.
constexpr int kPathColumns = 6;

// Heights are stored row after row. Indices past the border are clamped to it, so the ground
// normals can ask for neighbours of edge points without reading outside the array.
float heightAt(const physics::HeightField& field, int column, int row) {
  column = std::clamp(column, 0, field.columns - 1);
  row = std::clamp(row, 0, field.rows - 1);
  return field.heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(field.columns) +
                       static_cast<std::size_t>(column)];
}

// The surface normal at field coordinates, from the slope of the heights around.
Vec3 normalAt(const physics::HeightField& field, float x, float z) {
  // Half a cell to each side puts the samples one cell apart, and 2 * d below is that same
  // distance. With cells of 2, a rise of 2 along x gives (-2, 2, 0), a slope of 45 degrees.
  const float d = field.cellSize * 0.5f;
  const float dx = field.heightAt(x + d, z) - field.heightAt(x - d, z);
  const float dz = field.heightAt(x, z + d) - field.heightAt(x, z - d);
  return glm::normalize(Vec3(-dx, 2.0f * d, -dz));
}

// A gentle, large-scale brightness change over the ground, so tiled grass does not look tiled.
float groundTint(float x, float z) {
  // The wave stays within -1.5 .. 1.5, so the tint stays within 0.88 .. 1.0 and only ever darkens.
  const float wave =
      std::sin(x * 0.071f + 1.3f) * std::sin(z * 0.053f + 0.4f) + 0.5f * std::sin((x + z) * 0.137f);
  return 0.94f + 0.04f * wave;
}

struct PathSample {
  Vec2 point;    // field coordinates
  Vec2 tangent;  // unit, along the path
  // Measured flat, in x and z; the ground's rise and fall is not counted.
  float distance;
};

// Points along the path no further apart than `step`, each with its direction.
std::vector<PathSample> samplePath(std::span<const Vec3> path, Vec3 corner, float step,
                                   bool closed) {
  std::vector<Vec2> points;
  for (const Vec3& p : path) {
    const Vec2 q(p.x - corner.x, p.z - corner.z);
    // Near-duplicates are dropped because a segment of almost no length has no usable direction.
    if (points.empty() || glm::distance(points.back(), q) > 1e-4f) points.push_back(q);
  }
  if (closed && points.size() > 2) points.push_back(points.front());
  std::vector<PathSample> samples;
  if (points.size() < 2) return samples;
  float distance = 0.0f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const float length = glm::distance(a, b);
    // Rounded up so that no piece exceeds the step: a length of 5 with a step of 2 gives 3 pieces
    // of about 1.67.
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
    // Each segment leaves out its end point, which the next one emits as its start; the very last
    // point is added after the loop.
    for (int k = 0; k < pieces; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(pieces);
      samples.push_back({a + (b - a) * t, Vec2(0.0f), distance + length * t});
    }
    distance += length;
  }
  samples.push_back({points.back(), Vec2(0.0f), distance});
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Directions from the neighbours, wrapping round a closed path, so corners turn smoothly.
    std::size_t prev = i == 0 ? (closed ? n - 2 : 0) : i - 1;
    // A closed loop's first and last samples are the same place, so both skip each other and use
    // samples n - 2 and 1. They get the same tangent, and the ribbon's two ends meet without a
    // gap.
    std::size_t next = i + 1 == n ? (closed ? 1 : n - 1) : i + 1;
    Vec2 d = samples[next].point - samples[prev].point;
    // Neighbours can coincide where the path doubles back, and normalizing a zero vector would
    // give NaN.
    if (glm::dot(d, d) < 1e-10f) d = Vec2(0.0f, 1.0f);
    samples[i].tangent = glm::normalize(d);
  }
  return samples;
}

}  // namespace

MeshData buildGroundMesh(const physics::HeightField& field, Vec3 corner, float tiling) {
  MeshData mesh;
  mesh.name = "terrain";
  if (field.columns < 2 || field.rows < 2) return mesh;
  // One scale serves both axes, so the texture is not stretched: a width of 200 with a tiling of
  // 16 makes each repeat 12.5 units in x and in z.
  const float uvScale = tiling / std::max(field.sizeX(), 1e-3f);
  const std::size_t count = static_cast<std::size_t>(field.columns) * field.rows;
  mesh.positions.reserve(count);
  mesh.normals.reserve(count);
  mesh.uvs.reserve(count);
  mesh.colors.reserve(count);
  for (int r = 0; r < field.rows; ++r) {
    for (int c = 0; c < field.columns; ++c) {
      const float x = static_cast<float>(c) * field.cellSize;
      const float z = static_cast<float>(r) * field.cellSize;
      mesh.positions.push_back(corner + Vec3(x, heightAt(field, c, r), z));
      const float dx = heightAt(field, c + 1, r) - heightAt(field, c - 1, r);
      const float dz = heightAt(field, c, r + 1) - heightAt(field, c, r - 1);
      mesh.normals.push_back(glm::normalize(Vec3(-dx, 2.0f * field.cellSize, -dz)));
      mesh.uvs.push_back(Vec2(x, z) * uvScale);
      const float tint = groundTint(corner.x + x, corner.z + z);
      mesh.colors.push_back(Vec4(tint, tint, tint, 1.0f));
    }
  }
  // Must follow the order in which the vertices were pushed: with 5 columns, at(0, 1) is vertex 5.
  const auto at = [&](int c, int r) { return static_cast<std::uint32_t>(r * field.columns + c); };
  mesh.indices.reserve(static_cast<std::size_t>(field.columns - 1) * (field.rows - 1) * 6);
  for (int r = 0; r + 1 < field.rows; ++r) {
    for (int c = 0; c + 1 < field.columns; ++c) {
      // The diagonal from (c, r) to (c + 1, r + 1), as the collision triangles split each cell.
      mesh.indices.insert(mesh.indices.end(), {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r),
                                               at(c + 1, r + 1), at(c, r + 1)});
    }
  }
  mesh.computeBounds();
  return mesh;
}

MeshData buildPathMesh(const physics::HeightField& field, Vec3 corner, std::span<const Vec3> path,
                       float width, bool closed) {
  MeshData mesh;
  mesh.name = "terrain path";
  if (width <= 0.0f) return mesh;
  // Half the smaller of cell and width, so the ribbon bends with the ground between grid points;
  // cells of 2 and a width of 4 give 1. The floor of 0.25 limits the vertex count.
  const float step = std::max(0.25f, std::min(field.cellSize, width) * 0.5f);
  const std::vector<PathSample> samples = samplePath(path, corner, step, closed);
  if (samples.size() < 2) return mesh;
  constexpr int kVertices = kPathColumns + 1;
  for (const PathSample& s : samples) {
    const Vec2 right(s.tangent.y, -s.tangent.x);  // left-handed: +X is right of +Z
    for (int j = 0; j < kVertices; ++j) {
      const float across = static_cast<float>(j) / kPathColumns * 2.0f - 1.0f;  // -1 .. 1
      const Vec2 p = s.point + right * (across * width * 0.5f);
      // The height is read under each vertex, not once at the centre line, so the ribbon also
      // tilts and curves across its width.
      mesh.positions.push_back(corner + Vec3(p.x, field.heightAt(p.x, p.y) + kPathLift, p.y));
      mesh.normals.push_back(normalAt(field, p.x, p.y));
      mesh.uvs.push_back({(across + 1.0f) * 0.5f, s.distance / width});
      // Soft edges: the outermost columns fade to nothing.
      const float alpha = std::clamp((1.0f - std::abs(across)) * kPathColumns * 0.5f, 0.0f, 1.0f);
      // Only alpha varies. The edge vertex gets 0 and the next one, at across = -2/3, gets 1/3 * 6
      // * 0.5 = 1, so the fade takes exactly one column on each side.
      mesh.colors.push_back({1.0f, 1.0f, 1.0f, alpha});
    }
  }
  const auto at = [&](std::size_t row, int column) {
    return static_cast<std::uint32_t>(row * kVertices + static_cast<std::size_t>(column));
  };
  // A closed path needs no wrapping index, since its last row already lies on the first. The
  // winding matches the ground's.
  for (std::size_t row = 0; row + 1 < samples.size(); ++row) {
    for (int j = 0; j < kPathColumns; ++j) {
      mesh.indices.insert(mesh.indices.end(), {at(row, j), at(row, j + 1), at(row + 1, j + 1),
                                               at(row, j), at(row + 1, j + 1), at(row + 1, j)});
    }
  }
  mesh.computeBounds();
  return mesh;
}

void TerrainRenderer::onCreate() {
  if (!grassTexture) grassTexture = loadTexture("ground_grass");
  if (!pathTexture) pathTexture = loadTexture("ground_path");
  const auto* collider = gameObject().findComponent<TerrainCollider>();
  if (!collider) {
    logError(gameObject().path() +
             ": TerrainRenderer needs a TerrainCollider on the same object; nothing is drawn");
    return;
  }
  const physics::HeightField& field = collider->field();
  const Vec3 corner = collider->center + Vec3(-field.sizeX() * 0.5f, 0.0f, -field.sizeZ() * 0.5f);
  // Tiles of one size, none a thin strip at the edge.
  const float side = std::max(field.sizeX(), field.sizeZ());
  // The longer side is divided into a whole number of tiles: a side of 200 with cells of 2 allows
  // 64 per tile, 200 / 64 rounds up to 4, and each tile is 50 wide.
  const float tileSize =
      side / std::ceil(side / (field.cellSize * static_cast<float>(kTerrainTileCells)));
  const auto tiled = [tileSize](const MeshData& mesh) {
    Tiles tiles;
    for (MeshData& tile : splitIntoTiles(mesh, tileSize)) {
      tiles.push_back(std::make_shared<const MeshData>(std::move(tile)));
    }
    return tiles;
  };
  ground_ = tiled(buildGroundMesh(field, corner, grassTiling));
  path_ = tiled(buildPathMesh(field, corner, path, pathWidth, pathClosed));
}

void registerTerrainRenderer() {
  registerType<TerrainRenderer>("TerrainRenderer")
      .field("grassTexture", &TerrainRenderer::grassTexture)
      .field("grassTiling", &TerrainRenderer::grassTiling)
      .field("path", &TerrainRenderer::path)
      .field("pathWidth", &TerrainRenderer::pathWidth)
      .field("pathClosed", &TerrainRenderer::pathClosed)
      .field("pathTexture", &TerrainRenderer::pathTexture)
      .field("color", &TerrainRenderer::color);
}

}  // namespace engine
