// Command-line options of the game executable. The headless options are stable: tests and
// tools rely on them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/expected.h"
#include "engine/platform/services/platform_kind.h"

namespace engine {

struct RunOptions {
  bool help = false;
  bool headless = false;
  long frames = -1;  // -1: until the game quits (or the window closes)
  float fixedDt = 1.0f / 60.0f;
  bool fixedDtGiven = false;  // a window or page then steps by it too, not by the clock
  std::string scene;          // empty: the first scene of the build list
  std::optional<PlatformKind> platform;
  int screenWidth = 960, screenHeight = 640;
  bool screenGiven = false;
  std::string storeDir;  // empty: the user's data folder
  std::string inputScript;
  std::string recordTo;
  std::string dumpFile;
  std::vector<long> dumpAt;  // frame numbers from 0, as in input scripts
  int windowWidth = 960, windowHeight = 640;
  bool fullscreen = false;
  bool touchFromMouse = false;
  std::vector<std::string> gameArguments;  // options the engine does not know, for the game
};

// Parses argv; an unknown option starting with "--" goes to gameArguments with the value that
// follows it when `gameOptionsWithValue` lists it; a word (not "--") right after another such
// option goes along with it, for the game to judge (`--autoplay rookie`).
Expected<RunOptions> parseRunOptions(const std::vector<std::string>& args,
                                     const std::vector<std::string>& gameOptionsWithValue);

std::string runOptionsHelp(const std::string& gameName);

}  // namespace engine
