// GlbWriter: builds one glTF 2.0 binary (.glb) file: a JSON document plus one BIN buffer.
//
// Use:
//   GlbWriter w;
//   int positions = w.addAccessor(floats, 3, kArrayBuffer, /*withBounds=*/true);
//   w.doc()["meshes"].push_back(...);      // refer to accessors by the returned index
//   std::vector<std::uint8_t> bytes = w.glb();
//
// Every buffer view starts on a 4-byte boundary, so any component type can be read in place;
// the JSON chunk is padded with spaces and the BIN chunk with zeros, as the container format
// asks. Accessors of positions and of animation times carry min and max. Nothing here fails:
// the caller hands in well-formed data.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

inline constexpr int kArrayBuffer = 34962;
inline constexpr int kElementArrayBuffer = 34963;
inline constexpr int kNoTarget = 0;
inline constexpr int kByte = 5120;
inline constexpr int kUnsignedByte = 5121;
inline constexpr int kShort = 5122;
inline constexpr int kUnsignedShort = 5123;

class GlbWriter {
 public:
  GlbWriter();

  nlohmann::json& doc() { return doc_; }

  // Float data, `components` per element (1 = SCALAR, 2..4 = VECn, 16 = MAT4).
  int addAccessor(std::span<const float> values, int components, int target, bool withBounds);
  // Unsigned 16-bit vertex data such as joint indices.
  int addAccessor(std::span<const std::uint16_t> values, int components, int target);
  // Unsigned bytes: joint indices, or weights in 0..255 when `normalized`.
  int addAccessor(std::span<const std::uint8_t> values, int components, int target,
                  bool normalized);
  // Floats in -1..1 (kByte, kShort) or 0..1 (kUnsignedShort) stored as normalized integers, a
  // quarter or half the bytes of floats: normals, texture coordinates, rotations. Vertex data
  // is padded to 4 bytes an element, as the format asks.
  int addNormalized(std::span<const float> values, int components, int target, int componentType);
  // Triangle indices: 16-bit when they fit, else 32-bit.
  int addIndices(std::span<const std::uint32_t> indices);

  std::vector<std::uint8_t> glb() const;

 private:
  int addView(const void* data, std::size_t size, int target);
  int pushAccessor(int view, int componentType, std::size_t count, int components);

  nlohmann::json doc_;
  std::vector<std::uint8_t> bin_;
};

}  // namespace tools
