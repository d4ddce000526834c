/*
 * Finds the folder a game's assets are loaded from, using its name and the path of the running
 * executable. The environment variable is tried first, then the share folder beside the
 * executable's. A folder is accepted only if it holds scenes/build.json. runGame makes the result
 * the asset root, or prints the error and exits with 1.
 */
#include "engine/platform/services/asset_location.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder counts as the assets when it has the scene list every game starts from.
bool holdsAssets(const fs::path& folder) {
  // With the error code, a folder that is missing or cannot be read gives false instead of an
  // exception.
  std::error_code error;
  return fs::is_regular_file(folder / "scenes" / "build.json", error);
}

}  // namespace

std::string assetsVariable(const std::string& gameName) {
  std::string name;
  for (const char c : gameName) {
    // The casts matter: the character functions are undefined for negative char values.
    name += std::isalnum(static_cast<unsigned char>(c))
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                : '_';
  }
  return name + "_ASSETS";
}

std::string executablePath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

Expected<std::string> findAssetFolder(const std::string& gameName, const std::string& executable) {
  const std::string variable = assetsVariable(gameName);
  // A variable that is set but empty counts as not set.
  if (const char* chosen = std::getenv(variable.c_str()); chosen && *chosen) {
    if (holdsAssets(chosen)) return std::string(chosen);
    // A wrong folder in the variable ends the search, so a typing mistake cannot quietly load the
    // installed assets.
    return Error{std::string(chosen) + " (from " + variable +
                 "): not an asset folder (no scenes/build.json in it)"};
  }
  if (executable.empty()) {
    return Error{"cannot tell where the game's executable is; set " + variable +
                 " to its assets folder"};
  }
  const fs::path beside =
      fs::path(executable).parent_path().parent_path() / "share" / gameName / "assets";
  if (holdsAssets(beside)) return beside.lexically_normal().string();
  return Error{"cannot find the game's assets: looked in " + beside.lexically_normal().string() +
               " (beside " + executable + "); set " + variable + " to the assets folder"};
}

}  // namespace engine
