// Where a game's assets are on a computer, found at start-up from the game's name:
//   1. the folder the environment variable <NAME>_ASSETS names (the name in capitals, '-' as
//      '_': MY_GAME_ASSETS for "my-game"), for development and for trying other art;
//   2. else share/<name>/assets beside the executable's folder: <prefix>/bin/<name> finds
//      <prefix>/share/<name>/assets, so an installed tree can be moved; the build tree links
//      the same place to the source assets (build/<preset>/share/<name>/assets).
// The error names every place looked at and the variable to set. The web page has no such
// search: its assets are packaged with it (engine/core/files.h).
#pragma once
#include <string>

#include "engine/core/expected.h"

namespace engine {

std::string assetsVariable(const std::string& gameName);
// The running executable's path (/proc/self/exe), or empty when unknown.
std::string executablePath();
Expected<std::string> findAssetFolder(const std::string& gameName, const std::string& executable);

}  // namespace engine
