// Files: the asset folder and whole-file reads. Assets are addressed by a path relative to
// the asset root ("models/horse.glb"); the root is the source tree's assets/ natively and the
// packaged /assets on the web, and can be changed with setAssetRoot().
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/expected.h"

namespace engine {

const std::string& assetRoot();
void setAssetRoot(std::string root);
std::string assetPath(const std::string& relative);

// Reads a whole file; the error names the file and what went wrong.
Expected<std::vector<std::uint8_t>> readBinaryFile(const std::string& path);
Expected<std::string> readTextFile(const std::string& path);

}  // namespace engine
