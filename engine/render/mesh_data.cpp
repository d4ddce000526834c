/*
 * Computes a mesh's bounding box and cuts a mesh into a grid of smaller ones. The cut takes the
 * grid's origin from the stored bounds, hands whole triangles to tiles while building each tile's
 * own vertices and indices, then computes the bounds of each tile.
 */
#include "engine/render/mesh_data.h"

#include <cmath>
#include <map>
#include <utility>

namespace engine {

void MeshData::computeBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = glm::vec3(0.0f);
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
  // lies away from it.
  boundsMin = boundsMax = positions.front();
  for (const glm::vec3& p : positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
}

std::vector<MeshData> splitIntoTiles(const MeshData& mesh, float tileSize) {
  const auto tileOf = [&](glm::vec3 p) {
    // With the low corner at x = -25 and tiles 10 wide, a centre at x = -3 gives 2.2, so column 2.
    const glm::vec3 q = (p - mesh.boundsMin) / tileSize;
    return std::pair(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.z)));
  };
  struct Tile {
    MeshData mesh;
    std::vector<std::uint32_t> remap;  // source vertex -> tile vertex + 1 (0: not yet used)
  };
  std::map<std::pair<int, int>, Tile> tiles;  // ordered, so the tiles come out the same each run
  const auto copy = [](const auto& from, auto& to, std::uint32_t i) {
    if (!from.empty()) to.push_back(from[i]);
  };
  // Indices must lie below the position count, and each attribute array must be empty or as long
  // as the positions.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t* corners = &mesh.indices[t];
    const glm::vec3 centre =
        (mesh.positions[corners[0]] + mesh.positions[corners[1]] + mesh.positions[corners[2]]) /
        3.0f;
    Tile& tile = tiles[tileOf(centre)];
    if (tile.remap.empty()) {
      tile.remap.assign(mesh.positions.size(), 0);
      tile.mesh.name = mesh.name;
    }
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = corners[k];
      if (tile.remap[i] == 0) {
        MeshData& out = tile.mesh;
        out.positions.push_back(mesh.positions[i]);
        copy(mesh.normals, out.normals, i);
        copy(mesh.uvs, out.uvs, i);
        copy(mesh.colors, out.colors, i);
        copy(mesh.joints, out.joints, i);
        copy(mesh.weights, out.weights, i);
        // Taken after the push, so the first vertex stores 1 and is emitted as index 0.
        tile.remap[i] = static_cast<std::uint32_t>(out.positions.size());
      }
      tile.mesh.indices.push_back(tile.remap[i] - 1);
    }
  }
  std::vector<MeshData> result;
  result.reserve(tiles.size());
  for (auto& [key, tile] : tiles) {
    tile.mesh.computeBounds();
    result.push_back(std::move(tile.mesh));
  }
  return result;
}

}  // namespace engine
