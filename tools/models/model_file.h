// ModelFile: an in-memory glTF scene (nodes, meshes, materials, one skin, clips) and its
// writer to .glb bytes. The generators fill one in and call toGlb().
//
// Coordinates are the game's own: Y up, +Z forward, +X to the right, left-handed, written to
// the file unchanged. Front faces are those whose outward normal is cross(c - a, b - a), as
// the game's renderer culls. A right-handed glTF viewer therefore shows these models mirrored
// left to right (and needs double-sided display); inside the game they are the right way round.
//
// Skins get their inverse bind matrices from the nodes' rest transforms, so a joint's rest pose
// is its bind pose. Clips key node rotations or translations with linear interpolation; events
// for the game go into each clip's extras.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace tools {

// Geometry of one primitive. joints/weights stay empty for rigid meshes.
struct MeshGeometry {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::u16vec4> joints;
  std::vector<glm::vec4> weights;
  std::vector<std::uint32_t> indices;
};

struct Material {
  std::string name;
  glm::vec4 baseColor{1.0f};
  std::string textureUri;  // relative to the model file, e.g. "../textures/palette.png"
};

struct Primitive {
  MeshGeometry geometry;
  int material = 0;
};

struct Mesh {
  std::string name;
  std::vector<Primitive> primitives;
  // A lower-detail stand-in drawn while the object's bounding sphere spans less than
  // farScreenHeight of the view's height (written as the mesh's extras.farDetail); -1 for none.
  int farMesh = -1;
  float farScreenHeight = 0.0f;
};

struct Node {
  std::string name;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;
  int skin = -1;
  std::vector<int> children;
};

Node namedNode(std::string name, glm::vec3 translation = glm::vec3(0.0f));

struct SkinDef {
  std::string name;
  std::vector<int> joints;  // node indices
  int skeleton = -1;
};

enum class ChannelPath { Translation, Rotation };

struct Channel {
  int node = -1;
  ChannelPath path = ChannelPath::Rotation;
  std::vector<float> times;
  std::vector<glm::vec4> values;  // (x, y, z, -) or quaternion (x, y, z, w)
};

struct Clip {
  std::string name;
  std::vector<Channel> channels;
  nlohmann::json extras;  // {"events": [...]} or null
};

struct ModelFile {
  std::vector<Node> nodes;
  std::vector<int> sceneRoots;
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<SkinDef> skins;
  std::vector<Clip> clips;

  int addNode(Node node, int parent);  // parent -1 makes a scene root
  // Adds `far` (one geometry per primitive of mesh `near`, in order, each given its near
  // primitive's material) as the mesh drawn for `near` below `screenHeight`. No node uses it.
  void addFarDetail(int near, std::vector<MeshGeometry> far, float screenHeight);
  std::vector<std::uint8_t> toGlb() const;
};

// The nodes' rest world matrices, one per node (parents before children not required).
std::vector<glm::mat4> restWorldMatrices(const ModelFile& model);

glm::mat4 nodeMatrix(const glm::vec3& t, const glm::quat& r, const glm::vec3& s);

}  // namespace tools
