/*
 * Keeps two process-wide settings, the asset root and the installed file system, and sends the
 * free read functions through the second. The root is only joined on by assetPath(); the read
 * functions take their path as given. Both settings live in function-local statics, so they are
 * ready at first use, even from another static's constructor.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {
// The web page's assets are packaged under /assets; natively the runtime sets the folder it
// found (engine/platform/services/asset_location.h).
std::string& root() {
#ifdef __EMSCRIPTEN__
  static std::string r = "/assets";
#else
  static std::string r;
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
  return root() + "/" + relative;
}

// stdio rather than a file stream: any stream brings the C++ library's whole locale set-up
// into the web build.
Expected<std::vector<std::uint8_t>> NativeFileSystem::read(const std::string& path) const {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return Error{path + ": cannot open (" + std::strerror(errno) + ")"};
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  // fread gives 0 both at the end of the file and on an error, so only ferror tells them apart,
  // and it must be asked before fclose ends the stream. An empty file is a success with no bytes.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return Error{path + ": read failed"};
  return bytes;
}

bool NativeFileSystem::exists(const std::string& path) const {
  // With an error_code the check answers false on a failure instead of throwing; a folder is false
  // too.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

namespace {
std::shared_ptr<const FileSystem>& installed() {
  static std::shared_ptr<const FileSystem> files = std::make_shared<NativeFileSystem>();
  return files;
}
}  // namespace

std::shared_ptr<const FileSystem> setFileSystem(std::shared_ptr<const FileSystem> files) {
  if (!files) files = std::make_shared<NativeFileSystem>();
  // After the swap, files holds the previous file system, and returning it passes that ownership
  // to the caller.
  std::swap(installed(), files);
  return files;
}

// The reference does not keep the file system alive: once another is installed, it lasts only as
// long as someone holds the pointer setFileSystem() returned.
const FileSystem& fileSystem() {
  return *installed();
}

Expected<std::vector<std::uint8_t>> readBinaryFile(const std::string& path) {
  return fileSystem().read(path);
}

Expected<std::string> readTextFile(const std::string& path) {
  auto bytes = fileSystem().read(path);
  if (!bytes) return Error{bytes.error()};
  return std::string(bytes->begin(), bytes->end());
}

bool fileExists(const std::string& path) {
  return fileSystem().exists(path);
}

}  // namespace engine
