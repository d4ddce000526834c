// Files: the asset folder, and the one seam every file read of the engine goes through. Assets are
// addressed by a path relative to the asset root ("models/horse.glb"); the root is the packaged
// /assets on the web and, natively, the folder the runtime found at start-up
// (engine/platform/services/asset_location.h); setAssetRoot() changes it.
//
// Every reader (scenes, prefabs, models, images, fonts, sounds, input scripts, configs) reads
// through readBinaryFile/readTextFile/fileExists, which ask the installed FileSystem. The
// default one is the process's own file system: the asset folder on a computer, the packaged
// /assets the web page mounts. A host whose assets live elsewhere (a phone's app bundle)
// installs its own with setFileSystem(); tests install one to serve files from memory.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/expected.h"

namespace engine {

const std::string& assetRoot();
void setAssetRoot(std::string root);
std::string assetPath(const std::string& relative);

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // A whole file; the error names the file and what went wrong.
  virtual Expected<std::vector<std::uint8_t>> read(const std::string& path) const = 0;
  virtual bool exists(const std::string& path) const = 0;
};

// The process's own files (stdio), natively and in the web page's packaged folder.
class NativeFileSystem : public FileSystem {
 public:
  Expected<std::vector<std::uint8_t>> read(const std::string& path) const override;
  bool exists(const std::string& path) const override;
};

// Installs the file system every read goes through; null puts the native one back. Returns
// the one it replaces, so a test can put it back.
std::shared_ptr<const FileSystem> setFileSystem(std::shared_ptr<const FileSystem> files);
const FileSystem& fileSystem();

// Reads through the installed file system; the error names the file and what went wrong.
Expected<std::vector<std::uint8_t>> readBinaryFile(const std::string& path);
Expected<std::string> readTextFile(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace engine
