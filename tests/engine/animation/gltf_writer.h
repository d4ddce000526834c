// GltfWriter: builds small glTF files in test code. Binary data goes into one buffer through
// addAccessor()/addView(); the JSON document `doc` is edited directly; the result is written as
// a .glb, or as .gltf text with the buffer embedded (base64) or next to it as a .bin file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::test {

class GltfWriter {
 public:
  GltfWriter();

  nlohmann::json doc;

  // Appends bytes as a new buffer view, 4-byte aligned; returns the view index.
  int addView(const void* data, std::size_t size);

  // Appends `values` (components per element given) as a view plus an accessor; returns the
  // accessor index. The component type follows T: float, int8/uint8, int16/uint16, uint32.
  template <class T>
  int addAccessor(const std::vector<T>& values, int components, bool normalized = false);

  std::vector<std::uint8_t> glb() const;
  std::string gltfEmbedded() const;
  // .gltf text naming `binUri` for its buffer; write binary() to that file.
  std::string gltfWithExternalBuffer(const std::string& binUri) const;
  const std::vector<std::uint8_t>& binary() const { return bin_; }

 private:
  nlohmann::json withBuffer(const nlohmann::json& buffer) const;
  int addAccessor(const void* data, std::size_t bytes, std::size_t count, int componentType,
                  int components, bool normalized);

  std::vector<std::uint8_t> bin_;
};

template <class T>
int GltfWriter::addAccessor(const std::vector<T>& values, int components, bool normalized) {
  constexpr int type = std::is_same_v<T, float>           ? 5126
                       : std::is_same_v<T, std::int8_t>   ? 5120
                       : std::is_same_v<T, std::uint8_t>  ? 5121
                       : std::is_same_v<T, std::int16_t>  ? 5122
                       : std::is_same_v<T, std::uint16_t> ? 5123
                                                          : 5125;
  static_assert(type != 5125 || std::is_same_v<T, std::uint32_t>, "unsupported component type");
  return addAccessor(values.data(), values.size() * sizeof(T),
                     values.size() / static_cast<std::size_t>(components), type, components,
                     normalized);
}

std::string base64(const std::vector<std::uint8_t>& bytes);

// Test files live in a temporary folder, one name per test so parallel runs never collide.
std::string testFilePath(const std::string& fileName);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);

}  // namespace engine::test
