// MeshData: geometry as the loaders produce it and the renderer uploads it. Skinned meshes
// carry four joint indices and weights per vertex; joints index the skin's joint list.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

struct MeshData {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;       // optional, per vertex, linear 0..1
  std::vector<glm::u16vec4> joints;    // optional: skinned meshes only
  std::vector<glm::vec4> weights;      // optional: skinned meshes only
  std::vector<std::uint32_t> indices;  // triangles
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};

  bool skinned() const { return !joints.empty(); }
  void computeBounds();
};

// The mesh cut into square tiles `tileSize` wide over x and z from its bounds' low corner (set
// by computeBounds), each triangle going to the tile under its centre, so that a renderer can leave
// out the tiles out of view. Empty tiles are dropped; a tile keeps only the vertices it uses
// (shared edges are copied into both tiles).
std::vector<MeshData> splitIntoTiles(const MeshData& mesh, float tileSize);

// A material as authored in a model file: base colour and an optional texture resource name
// ("textures/ponyTexture_01" style, without extension) or embedded image index.
struct MaterialData {
  std::string name;
  glm::vec4 baseColor{1.0f};
  std::string textureName;  // resource name, empty when none
  int embeddedImage = -1;   // index into the model's images, -1 when none
  bool unlit = false;
};

}  // namespace engine
