// Development executables (tests, benchmarks, asset generators) read the source tree's
// assets, or those of the folder HR_ASSET_ROOT names (an artist's replacement files, say).
// Linked into them as an object, so the choice is made before main().
#include <cstdlib>

#include "engine/core/files.h"

namespace {

const bool kAssetRootChosen = [] {
  const char* root = std::getenv("HR_ASSET_ROOT");
  engine::setAssetRoot(root && *root ? root : HR_ASSET_DIR);
  return true;
}();

}  // namespace
