/*
 * Keeps one process-wide asset root and reads whole files into memory, returning the contents or
 * an error that starts with the path. The readers open a path exactly as given; only assetPath()
 * applies the root.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
std::string& root() {
#ifdef __EMSCRIPTEN__
  static std::string r = "/assets";
#else
  static std::string r = HR_ASSET_DIR;
#endif
  return r;
}
}  // namespace

const std::string& assetRoot() {
  return root();
}
void setAssetRoot(std::string r) {
  root() = std::move(r);
}
std::string assetPath(const std::string& relative) {
  // Plain joining with no normalising: root "/assets" and "models/horse.glb" give
  // "/assets/models/horse.glb".
  return root() + "/" + relative;
}

// An empty file is a success with zero bytes, not an error.
Expected<std::vector<std::uint8_t>> readBinaryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path + ": cannot open (" + std::strerror(errno) + ")"};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return Error{path + ": read failed"};
  return bytes;
}

Expected<std::string> readTextFile(const std::string& path) {
  // Binary mode here too, so line endings arrive as stored on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path + ": cannot open (" + std::strerror(errno) + ")"};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Error{path + ": read failed"};
  return text;
}

}  // namespace engine
