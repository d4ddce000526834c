// HR_ASSET_ROOT=<folder> runs the asset checks on another asset folder, such as one holding an
// artist's replacement files, instead of the source tree's assets/.
#include <cstdlib>

#include "engine/core/files.h"

namespace {

const bool kAssetRootChosen = [] {
  if (const char* root = std::getenv("HR_ASSET_ROOT"); root && *root) engine::setAssetRoot(root);
  return true;
}();

}  // namespace
