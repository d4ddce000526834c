// TerrainRenderer: draws the ground of a TerrainCollider on the same object, with a riding path.
//
//   {"type": "TerrainCollider", "size": [200, 0, 200], "hills": [[30, 40, 6]]},
//   {"type": "TerrainRenderer", "grassTiling": 16, "path": [[0, 0, -40], [0, 0, 40]],
//    "pathWidth": 4}
//
// The ground mesh has the collider's heights at its grid points, split along the same diagonal
// as the collision triangles, so what the horse stands on is what the player sees. Grass
// ("ground_grass" unless grassTexture names another) repeats grassTiling times across the
// terrain's width, with a faint large-scale tint so the repeats do not show. The path is a
// ribbon pathWidth wide through the points (x and z in the object's space; y unused: it lies on
// the ground), textured with "ground_path" (or pathTexture) and faded out at its edges, drawn
// just above the grass with blending in one call, before every other blended item: all of them
// stand on the ground it lies on. pathClosed joins the last point to the first.
//
// The meshes are built when the component is created, cut into equal tiles at most
// kTerrainTileCells cells wide so that the ground and path out of view are left out; without a
// TerrainCollider on the object it logs one error naming the object and draws nothing.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/body.h"
#include "engine/render/mesh_data.h"
#include "engine/render/scene_components.h"

namespace engine {

// Ground mesh of a height field whose (0, 0) corner sits at `corner` in the object's space.
MeshData buildGroundMesh(const physics::HeightField& field, Vec3 corner, float tiling);

// A ribbon over the field through the points (object space); empty with fewer than two points.
MeshData buildPathMesh(const physics::HeightField& field, Vec3 corner, std::span<const Vec3> path,
                       float width, bool closed);

// Blended items of this sorting order draw before all others (the game's lowest is -10).
inline constexpr int kGroundOverlayOrder = -1000;

// Terrain tiles' width in grid cells: fewer triangles drawn out of view against more draw calls.
inline constexpr int kTerrainTileCells = 32;

class TerrainRenderer : public Component {
 public:
  std::shared_ptr<const TextureAsset> grassTexture;  // "ground_grass" when not given
  float grassTiling = 16.0f;
  std::vector<Vec3> path;
  float pathWidth = 4.0f;
  bool pathClosed = false;
  std::shared_ptr<const TextureAsset> pathTexture;  // "ground_path" when not given
  Vec4 color{1.0f};

  void onCreate() override;
  using Tiles = std::vector<std::shared_ptr<const MeshData>>;
  // Empty until created, or without a TerrainCollider; no path tiles without a path either.
  const Tiles& groundTiles() const { return ground_; }
  const Tiles& pathTiles() const { return path_; }

 private:
  Tiles ground_;
  Tiles path_;
};

void registerTerrainRenderer();

}  // namespace engine
