// GltfScene: a small, independent reader of the .glb files gen_models writes, for previews
// and checks: nodes, triangle meshes (float positions, normals, uvs; 16-bit joints; float
// weights; 16/32-bit indices), materials with an embedded or external PNG, skins and clips.
//
// loadGltfScene() throws std::runtime_error("<path>: <what is wrong>") for a file the game's
// own loader refuses, or one that breaks the rules this reader relies on (bad container,
// accessor out of range, joint index beyond the skin, unnormalised weights, bounds that do not
// match the data, a far mesh that breaks its contract: see FarDetail).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/models/preview/image.h"

namespace tools::preview {

struct SceneNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;
  int skin = -1;
};

struct ScenePrimitive {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::u16vec4> joints;
  std::vector<glm::vec4> weights;
  std::vector<std::uint32_t> indices;
  int material = -1;
};

// A mesh's extras.farDetail: the mesh drawn instead while the object's bounding sphere spans less
// than screenHeight (0..1) of the view's height. The far mesh is one no node draws, without a
// far mesh of its own, with as many primitives (paired in order, same materials), skinned to
// the same skin when the near mesh is, and its vertices inside the near mesh's bounds.
struct FarDetail {
  int mesh = -1;  // -1: none
  float screenHeight = 0.0f;
};

struct SceneMaterial {
  std::string name;
  glm::vec4 baseColor{1.0f};
  int image = -1;
  std::string imageUri;
};

struct SceneSkin {
  std::vector<int> joints;
  std::vector<glm::mat4> inverseBind;
};

struct SceneChannel {
  int node = -1;
  bool rotation = true;  // else translation
  std::vector<float> times;
  std::vector<glm::vec4> values;
};

struct SceneClip {
  std::string name;
  float duration = 0.0f;
  std::vector<SceneChannel> channels;
  std::string extras;  // the clip's extras as JSON text
};

struct GltfScene {
  std::vector<SceneNode> nodes;
  std::vector<int> roots;
  std::vector<std::vector<ScenePrimitive>> meshes;
  std::vector<FarDetail> farDetail;  // one per mesh
  std::vector<SceneMaterial> materials;
  std::vector<Image> images;
  std::vector<SceneSkin> skins;
  std::vector<SceneClip> clips;

  const SceneClip* findClip(const std::string& name) const;
  std::size_t triangleCount() const;     // of the meshes drawn up close (not far meshes)
  std::size_t farTriangleCount() const;  // of the far meshes
  bool isFarMesh(int mesh) const;
};

GltfScene loadGltfScene(const std::string& path);

// Local transforms of every node at `time` of `clip` (rest pose for nodes it does not key).
std::vector<glm::mat4> poseNodes(const GltfScene& scene, const SceneClip* clip, float time);

// Parent-first world matrices from local ones.
std::vector<glm::mat4> worldFromLocal(const GltfScene& scene, const std::vector<glm::mat4>& local);

}  // namespace tools::preview
