/*
 * Gathers binary data in one growing buffer while a JSON document describes it, then joins the two
 * into a container. Each public add method lays out its values, has addView append the bytes and
 * pushAccessor record their type and count, and returns the accessor's index. Those indices are
 * array positions, so entries must not be removed or reordered. Bounds and the normalized flag go
 * on the newest accessor, so they must be set before another is pushed.
 */
#include "tools/models/glb_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace tools {
namespace {

constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;

// Any count outside 1 to 4 is labelled MAT4, so 16 is the one larger count to pass.
const char* typeName(int components) {
  switch (components) {
    case 1:
      return "SCALAR";
    case 2:
      return "VEC2";
    case 3:
      return "VEC3";
    case 4:
      return "VEC4";
    default:
      return "MAT4";
  }
}

// Shifting writes the low byte first on any host: 0x46546C67 goes out as 67 6C 54 46, which reads
// "glTF".
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

GlbWriter::GlbWriter() {
  doc_["asset"] = {{"version", "2.0"}, {"generator", "horse-riding gen_models"}};
  // Stays empty until glb(), because the buffer's length is known only once all data is in.
  doc_["buffers"] = nlohmann::json::array();
  doc_["bufferViews"] = nlohmann::json::array();
  doc_["accessors"] = nlohmann::json::array();
}

int GlbWriter::addView(const void* data, std::size_t size, int target) {
  while (bin_.size() % 4 != 0) bin_.push_back(0);
  // The offset is taken after padding and before the append: with 6 bytes stored, padding makes 8
  // and the view starts at 8. The length leaves the padding out.
  nlohmann::json view = {{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", size}};
  if (target != kNoTarget) view["target"] = target;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  bin_.insert(bin_.end(), bytes, bytes + size);
  doc_["bufferViews"].push_back(view);
  return static_cast<int>(doc_["bufferViews"].size()) - 1;
}

int GlbWriter::pushAccessor(int view, int componentType, std::size_t count, int components) {
  doc_["accessors"].push_back({{"bufferView", view},
                               {"componentType", componentType},
                               {"count", count},
                               {"type", typeName(components)}});
  return static_cast<int>(doc_["accessors"].size()) - 1;
}

int GlbWriter::addAccessor(std::span<const float> values, int components, int target,
                           bool withBounds) {
  const std::size_t n = static_cast<std::size_t>(components);
  const int view = addView(values.data(), values.size_bytes(), target);
  const int accessor = pushAccessor(view, kFloat, values.size() / n, components);
  if (withBounds) {
    std::vector<float> lo(n, std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be the smallest positive one and spoil the
    // maximum of all-negative data.
    std::vector<float> hi(n, std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < values.size(); ++i) {
      lo[i % n] = std::min(lo[i % n], values[i]);
      hi[i % n] = std::max(hi[i % n], values[i]);
    }
    doc_["accessors"].back()["min"] = lo;
    doc_["accessors"].back()["max"] = hi;
  }
  return accessor;
}

int GlbWriter::addAccessor(std::span<const std::uint16_t> values, int components, int target) {
  const int view = addView(values.data(), values.size_bytes(), target);
  return pushAccessor(view, kUnsignedShort, values.size() / static_cast<std::size_t>(components),
                      components);
}

int GlbWriter::addAccessor(std::span<const std::uint8_t> values, int components, int target,
                           bool normalized) {
  const std::size_t n = static_cast<std::size_t>(components);
  const int view = addView(values.data(), values.size_bytes(), target);
  const int accessor = pushAccessor(view, kUnsignedByte, values.size() / n, components);
  if (normalized) doc_["accessors"].back()["normalized"] = true;
  return accessor;
}

int GlbWriter::addNormalized(std::span<const float> values, int components, int target,
                             int componentType) {
  const std::size_t n = static_cast<std::size_t>(components);
  const std::size_t size = componentType == kByte ? 1 : 2;
  const std::size_t element = size * n;
  // Only vertex data is rounded up: three kByte components take 3 bytes and step by 4, three
  // kShort take 6 and step by 8.
  const std::size_t stride = target == kArrayBuffer ? (element + 3) / 4 * 4 : element;
  const std::size_t count = values.size() / n;
  std::vector<std::uint8_t> bytes(count * stride, 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Element offset plus component offset: value 4 of three-component bytes is element 1,
    // component 1, so it lands at 4 + 1 = 5.
    std::uint8_t* out = bytes.data() + (i / n) * stride + (i % n) * size;
    const float v = values[i];
    if (componentType == kByte) {
      // Clamping first keeps the cast in range. The scale is symmetric, so -1 becomes -127 and
      // -128 is not used.
      const auto q = static_cast<std::int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f));
      std::memcpy(out, &q, 1);
    } else if (componentType == kShort) {
      const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
      std::memcpy(out, &q, 2);
    } else {
      const auto q = static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
      std::memcpy(out, &q, 2);
    }
  }
  const int view = addView(bytes.data(), bytes.size(), target);
  // Without a stride, readers take elements as tightly packed, so it is written only when padding
  // was added.
  if (stride != element) doc_["bufferViews"][static_cast<std::size_t>(view)]["byteStride"] = stride;
  const int accessor = pushAccessor(view, componentType, count, components);
  doc_["accessors"].back()["normalized"] = true;
  return accessor;
}

int GlbWriter::addIndices(std::span<const std::uint32_t> indices) {
  // An empty list has no largest element to dereference; 0 stands in and selects the 16-bit
  // branch.
  const std::uint32_t highest =
      indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
  if (highest <= std::numeric_limits<std::uint16_t>::max()) {
    std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
    const int view = addView(narrow.data(), narrow.size() * 2, kElementArrayBuffer);
    return pushAccessor(view, kUnsignedShort, narrow.size(), 1);
  }
  const int view = addView(indices.data(), indices.size_bytes(), kElementArrayBuffer);
  return pushAccessor(view, kUnsignedInt, indices.size(), 1);
}

std::vector<std::uint8_t> GlbWriter::glb() const {
  // Padding and pruning act on copies, so more data can be added afterwards and glb() called
  // again.
  std::vector<std::uint8_t> bin = bin_;
  while (bin.size() % 4 != 0) bin.push_back(0);
  nlohmann::json doc = doc_;
  if (!bin.empty()) doc["buffers"] = {{{"byteLength", bin.size()}}};
  // The format forbids empty top-level arrays.
  for (auto it = doc.begin(); it != doc.end();) {
    // erase() returns the following entry, so the loop advances only when it keeps one.
    it = it->is_array() && it->empty() ? doc.erase(it) : std::next(it);
  }
  std::string json = doc.dump();
  while (json.size() % 4 != 0) json.push_back(' ');

  std::vector<std::uint8_t> out;
  // File header, JSON chunk header and text, then the optional BIN chunk, all with padded sizes:
  // 100 bytes of JSON and 40 of data give 12 + 8 + 100 + 8 + 40 = 168.
  const std::size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
  appendU32(out, 0x46546C67);  // "glTF"
  appendU32(out, 2);
  appendU32(out, static_cast<std::uint32_t>(total));
  appendU32(out, static_cast<std::uint32_t>(json.size()));
  appendU32(out, 0x4E4F534A);  // "JSON"
  out.insert(out.end(), json.begin(), json.end());
  if (!bin.empty()) {
    appendU32(out, static_cast<std::uint32_t>(bin.size()));
    appendU32(out, 0x004E4942);  // "BIN\0"
    out.insert(out.end(), bin.begin(), bin.end());
  }
  return out;
}

}  // namespace tools
