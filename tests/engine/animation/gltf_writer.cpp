/*
 * Collects binary data in one byte buffer and the matching JSON records in a document, then turns
 * both into a model file. The typed addAccessor in the header ends in the one here, which calls
 * addView, so each accessor gets a view of its own. Output goes through withBuffer, which puts the
 * buffers entry into a copy, so a test can go on editing the document and write it again. The free
 * functions at the end name and write files for the running test.
 */
#include "gltf_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace engine::test {
namespace {

// Any count outside 1 to 4 becomes MAT4, so callers pass 16 for matrices.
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

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::string base64(const std::vector<std::uint8_t>& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes past the end count as zero and their output characters become '='. The single byte
    // 0x4D gives n = 0x4D0000 and the text "TQ==".
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                            (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                            (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
  }
  return out;
}

GltfWriter::GltfWriter() {
  doc["asset"] = {{"version", "2.0"}, {"generator", "animation tests"}};
}

int GltfWriter::addView(const void* data, std::size_t size) {
  const std::size_t offset = bin_.size();
  // The view records the unpadded size, while the buffer itself always ends on a multiple of four.
  // After a first view of 6 bytes, the next one starts at offset 8.
  bin_.resize(offset + size);
  std::memcpy(bin_.data() + offset, data, size);
  while (bin_.size() % 4) bin_.push_back(0);
  doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
  return static_cast<int>(doc["bufferViews"].size()) - 1;
}

int GltfWriter::addAccessor(const void* data, std::size_t bytes, std::size_t count,
                            int componentType, int components, bool normalized) {
  nlohmann::json accessor = {{"bufferView", addView(data, bytes)},
                             {"componentType", componentType},
                             {"count", count},
                             {"type", typeName(components)}};
  if (normalized) accessor["normalized"] = true;
  doc["accessors"].push_back(accessor);
  return static_cast<int>(doc["accessors"].size()) - 1;
}

nlohmann::json GltfWriter::withBuffer(const nlohmann::json& buffer) const {
  nlohmann::json out = doc;
  out["buffers"] = nlohmann::json::array({buffer});
  return out;
}

std::vector<std::uint8_t> GltfWriter::glb() const {
  std::string json = withBuffer({{"byteLength", bin_.size()}}).dump();
  while (json.size() % 4) json += ' ';
  std::vector<std::uint8_t> out;
  appendU32(out, 0x46546C67);
  appendU32(out, 2);
  // File header, then an 8-byte header before each chunk: with 100 bytes of JSON and 40 of binary,
  // 12 + 8 + 100 + 8 + 40 = 168.
  appendU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin_.size()));
  appendU32(out, static_cast<std::uint32_t>(json.size()));
  appendU32(out, 0x4E4F534A);
  out.insert(out.end(), json.begin(), json.end());
  appendU32(out, static_cast<std::uint32_t>(bin_.size()));
  appendU32(out, 0x004E4942);
  out.insert(out.end(), bin_.begin(), bin_.end());
  return out;
}

std::string GltfWriter::gltfEmbedded() const {
  return withBuffer({{"byteLength", bin_.size()},
                     {"uri", "data:application/octet-stream;base64," + base64(bin_)}})
      .dump(1);
}

std::string GltfWriter::gltfWithExternalBuffer(const std::string& binUri) const {
  return withBuffer({{"byteLength", bin_.size()}, {"uri", binUri}}).dump(1);
}

// Call this only while a test runs, as there is no current test info otherwise. Parameterized
// tests have '/' in their names, which would read as a folder, so it becomes '_'.
std::string testFilePath(const std::string& fileName) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + "anim_" + name + "_" + fileName;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed ASSERT returns from this function only; the calling test carries on.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void writeFile(const std::string& path, const std::string& text) {
  writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace engine::test
