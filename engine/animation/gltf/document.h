// A glTF 2.0 document as the readers take it: the objects of the file with their indices left
// as they are (-1 where absent) and checked by the readers, the buffers' bytes loaded. Only
// what the readers use is kept. readDocument() takes a .glb or a .gltf (JSON, its buffers in
// data uris or in files beside it); a problem throws LoadError.
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::gltf {

// Component types and primitive modes by glTF's own numbers; element types by ours.
constexpr int kComponentByte = 5120;
constexpr int kComponentUnsignedByte = 5121;
constexpr int kComponentShort = 5122;
constexpr int kComponentUnsignedShort = 5123;
constexpr int kComponentUnsignedInt = 5125;
constexpr int kComponentFloat = 5126;
enum ElementType : int {
  kTypeUnknown,
  kTypeScalar,
  kTypeVec2,
  kTypeVec3,
  kTypeVec4,
  kTypeMat2,
  kTypeMat3,
  kTypeMat4
};
constexpr int kModePoints = 0;
constexpr int kModeLines = 1;
constexpr int kModeLineLoop = 2;
constexpr int kModeLineStrip = 3;
constexpr int kModeTriangles = 4;
constexpr int kModeTriangleStrip = 5;
constexpr int kModeTriangleFan = 6;

// The file's objects, apart from the engine's own of the same names.
namespace doc {

struct Buffer {
  std::vector<std::uint8_t> data;
};

struct BufferView {
  std::string name;
  int buffer = -1;
  std::uint64_t byteOffset = 0;
  std::uint64_t byteLength = 0;
  std::uint64_t byteStride = 0;  // 0: tightly packed
};

struct SparseIndices {
  int bufferView = -1;
  std::uint64_t byteOffset = 0;
  int componentType = -1;
};

struct SparseValues {
  int bufferView = -1;
  std::uint64_t byteOffset = 0;
};

struct Sparse {
  bool isSparse = false;
  std::uint64_t count = 0;
  SparseIndices indices;
  SparseValues values;
};

struct Accessor {
  std::string name;
  int bufferView = -1;
  std::uint64_t byteOffset = 0;
  int componentType = -1;
  bool normalized = false;
  std::uint64_t count = 0;
  int type = kTypeUnknown;
  Sparse sparse;
};

struct Primitive {
  std::map<std::string, int> attributes;
  int indices = -1;
  int material = -1;
  int mode = kModeTriangles;
};

struct Mesh {
  std::string name;
  std::vector<Primitive> primitives;
  nlohmann::json extras;  // null when absent
};

struct Node {
  std::string name;
  std::vector<int> children;
  int mesh = -1;
  int skin = -1;
  std::vector<double> translation, rotation, scale, matrix;  // empty when absent
};

struct Skin {
  std::string name;
  std::vector<int> joints;
  int skeleton = -1;
  int inverseBindMatrices = -1;
};

struct AnimationChannel {
  int sampler = -1;
  int target_node = -1;
  std::string target_path;
};

struct AnimationSampler {
  int input = -1;
  int output = -1;
  std::string interpolation;  // empty: LINEAR
};

struct Animation {
  std::string name;
  std::vector<AnimationChannel> channels;
  std::vector<AnimationSampler> samplers;
  nlohmann::json extras;  // null when absent
};

struct TextureInfo {
  int index = -1;
};

struct PbrMetallicRoughness {
  std::vector<double> baseColorFactor{1.0, 1.0, 1.0, 1.0};
  TextureInfo baseColorTexture;
};

struct Material {
  std::string name;
  PbrMetallicRoughness pbrMetallicRoughness;
  bool unlit = false;  // KHR_materials_unlit
};

struct Texture {
  int source = -1;
};

struct Image {
  std::string name;
  std::string uri;  // a separate file; empty for an image inside the file
  int bufferView = -1;
  std::vector<std::uint8_t> embedded;  // the bytes of a data uri
};

struct Scene {
  std::string name;
  std::vector<int> nodes;
};

}  // namespace doc

struct Document {
  std::string version;  // asset.version
  std::vector<std::string> extensionsRequired;
  int defaultScene = -1;
  std::vector<doc::Scene> scenes;
  std::vector<doc::Node> nodes;
  std::vector<doc::Mesh> meshes;
  std::vector<doc::Accessor> accessors;
  std::vector<doc::BufferView> bufferViews;
  std::vector<doc::Buffer> buffers;
  std::vector<doc::Skin> skins;
  std::vector<doc::Animation> animations;
  std::vector<doc::Material> materials;
  std::vector<doc::Texture> textures;
  std::vector<doc::Image> images;
};

// `path` is the file the bytes came from: a .gltf's buffer files are found beside it.
Document readDocument(const std::vector<std::uint8_t>& bytes, const std::string& path);

// The member `key` of an object such as an extras value; null when absent or not an object.
inline const nlohmann::json* memberOf(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace engine::gltf
