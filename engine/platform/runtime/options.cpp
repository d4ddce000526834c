/*
 * Turns the command line into a RunOptions in one pass from left to right, stopping at the first
 * bad argument with an Error whose text runGame prints before it exits with 2. Each engine option
 * takes its value, if it needs one, from the next argument and checks it on the spot. Options the
 * engine does not know are collected in order in gameArguments, which runGame hands to the game's
 * readOptions or, if the game has none, rejects.
 */
#include "engine/platform/runtime/options.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/split.h"

namespace engine {
namespace {

// Succeeds only when strtol consumed the whole text, so "10x" fails. Empty text has to be refused
// first: strtol would stop at the terminator at once and it would pass as 0.
bool parseLong(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return *end == '\0';
}

// Writes w and h only on success, so a bad size leaves the defaults alone. The split is at the
// first 'x': "960x640x2" gives "960" and "640x2", and the second half fails in parseLong. The
// range check comes before the casts, so both values fit an int.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  long lw = 0, lh = 0;
  if (x == std::string::npos || !parseLong(text.substr(0, x), lw) ||
      !parseLong(text.substr(x + 1), lh) || lw <= 0 || lh <= 0 || lw > 16384 || lh > 16384) {
    return false;
  }
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

}  // namespace

// runGame prints the game's optionsHelp straight after this text, so it has to end with a newline.
// The defaults quoted here are plain text and must be kept in step with RunOptions.
std::string runOptionsHelp(const std::string& gameName) {
  return "Usage: " + gameName + R"( [options]

  --help                 this text
  --headless             no window, no GPU, no sound card: a fixed step, exactly repeatable
  --frames N             stop after N frames
  --fixed-dt S           the step of every frame in seconds (headless default 0.016667;
                         with a window frames follow the clock unless this is given)
  --scene NAME           start in this scene instead of the first one
  --platform NAME        android, iphone or other (default: the device's own)
  --screen WxH           screen size in pixels for headless runs (default 960x640)
  --store DIR            keep the stored progress in DIR (default: the user's data folder)
  --input FILE           replay an input script (touches, mouse, keys by frame)
  --record FILE          record this session's input into an input script
  --dump FILE            write the game's state as JSON
  --dump-at F1,F2,...    the frames after which to dump, numbered from 0 like input
                         scripts (default: the last frame)
  --window WxH           window size (default 960x640)
  --fullscreen           full screen window
  --touch-from-mouse     the left mouse button acts as a finger (tries the touch controls)
)";
}

Expected<RunOptions> parseRunOptions(const std::vector<std::string>& args,
                                     const std::vector<std::string>& gameOptionsWithValue) {
  RunOptions o;
  bool gameFlag = false;  // the argument before was a game option without a listed value
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read a value as an option. The reference a was bound before the move and still names the
    // option in error messages.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--touch-from-mouse") {
      o.touchFromMouse = true;
    } else if (a == "--frames") {
      // Negative counts are refused because a negative frames value means no limit, as in the
      // default of -1.
      if (!value(v) || !parseLong(v, o.frames) || o.frames < 0) {
        return Error{"--frames needs a number of frames, 0 or more"};
      }
    } else if (a == "--fixed-dt") {
      if (!value(v)) return Error{"--fixed-dt needs a step in seconds"};
      char* end = nullptr;
      o.fixedDt = std::strtof(v.c_str(), &end);
      // Headless runs step by fixedDt in any case; with a host, this flag is what makes runGame
      // use it instead of the clock.
      o.fixedDtGiven = true;
      // The range is tested in its negated form so that NaN, for which both comparisons are false,
      // is refused too. An empty value parses as 0 and fails the same test.
      if (*end != '\0' || !(o.fixedDt > 0.0f && o.fixedDt <= 1.0f)) {
        return Error{"--fixed-dt needs a step in seconds above 0 and at most 1, not '" + v + "'"};
      }
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return Error{"--scene needs a scene name"};
    } else if (a == "--platform") {
      // Tests whether a platform was recognised, not which one.
      if (!value(v) || !(o.platform = parsePlatformKind(v))) {
        return Error{"--platform needs android, iphone or other"};
      }
    } else if (a == "--screen") {
      if (!value(v) || !parseSize(v, o.screenWidth, o.screenHeight)) {
        return Error{"--screen needs a size like 960x640"};
      }
      o.screenGiven = true;
    } else if (a == "--window") {
      if (!value(v) || !parseSize(v, o.windowWidth, o.windowHeight)) {
        return Error{"--window needs a size like 960x640"};
      }
    } else if (a == "--store") {
      if (!value(o.storeDir) || o.storeDir.empty()) return Error{"--store needs a folder"};
    } else if (a == "--input") {
      if (!value(o.inputScript)) return Error{"--input needs an input script file"};
    } else if (a == "--record") {
      if (!value(o.recordTo)) return Error{"--record needs a file to write"};
    } else if (a == "--dump") {
      if (!value(o.dumpFile)) return Error{"--dump needs a file to write"};
    } else if (a == "--dump-at") {
      if (!value(v)) return Error{"--dump-at needs frame numbers like 10,20"};
      // Items are appended, so a repeated --dump-at adds to the earlier list. A frame listed twice
      // still gives one dump, since DumpWriter only asks whether the frame is in the list.
      for (const std::string& item : splitText(v, ',')) {
        long f = 0;
        if (!parseLong(item, f) || f < 0)
          return Error{"--dump-at: '" + item + "' is not a frame number"};
        o.dumpAt.push_back(f);
      }
      std::sort(o.dumpAt.begin(), o.dumpAt.end());
    } else if (a.rfind("--", 0) == 0) {
      gameFlag = true;
      o.gameArguments.push_back(a);
      if (std::find(gameOptionsWithValue.begin(), gameOptionsWithValue.end(), a) !=
          gameOptionsWithValue.end()) {
        if (!value(v)) return Error{a + " needs a value"};
        o.gameArguments.push_back(v);
        gameFlag = false;
      }
      // Skips the reset at the end of the loop body, so gameFlag survives into the next argument.
      continue;
    } else if (gameFlag) {
      o.gameArguments.push_back(a);  // a game flag's optional word: the game judges it
    } else {
      return Error{"unexpected argument '" + a + "' (see --help)"};
    }
    // Only the word directly after a game flag is let through: "--autoplay rookie" passes, but in
    // "--autoplay --headless rookie" the last word is an error.
    gameFlag = false;
  }
  // Checked after the loop because --dump may come after --dump-at.
  if (!o.dumpAt.empty() && o.dumpFile.empty()) return Error{"--dump-at needs --dump FILE"};
  return o;
}

}  // namespace engine
