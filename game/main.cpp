// The game executable: the engine's runtime with the game's components, ads and the autoplay.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/open_url.h"
#include "engine/platform/runtime/runtime.h"
#include "game/ads/ads.h"
#include "game/autoplay/autoplay.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  // Static: on the web the page goes on calling frames after main() has returned.
  static bool autoplay = false;
  static bool rookie = false;
  static std::uint64_t seed = 1;
  static std::vector<std::string> openedUrls;
  static game::Autoplay bot;
  static engine::GameDefinition game;
  game.name = "horse-riding";
  game.registerTypes = game::registerGameTypes;
  game.optionsWithValue = {"--ads", "--seed"};
  game.optionsHelp =
      R"(  --ads on|off           show the simulated ads (default on); off for kiosks and tests
  --autoplay [rookie]    the game plays itself from the menus to the end of the last level; rookie
                         rides as a new player would (sees only what is on screen, late)
  --seed N               the rookie's randomness (default 1): a seed rides the same way
)";
  game.readOptions = [](const std::vector<std::string>& args) -> std::string {
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--autoplay") {
        autoplay = true;
        if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
          if (args[++i] != "rookie") return "--autoplay takes nothing or rookie";
          rookie = true;
        }
      } else if (args[i] == "--seed" && i + 1 < args.size()) {
        const std::string& value = args[++i];
        if (value.empty() || value.size() > 18 ||
            value.find_first_not_of("0123456789") != std::string::npos) {
          return "--seed takes a whole number";
        }
        seed = std::stoull(value);
      } else if (args[i] == "--ads" && i + 1 < args.size()) {
        if (!game::setAdsEnabledFromOption(args[++i])) return "--ads takes on or off";
      } else {
        return "unknown option '" + args[i] + "' (see --help)";
      }
    }
    return {};
  };
  game.started = [](engine::Engine& engine, const engine::RunOptions& options) {
    // A headless run has no player to look at a browser: the address goes to the dump.
    if (options.headless) {
      engine::setUrlLauncher([](const std::string& url) {
        openedUrls.push_back(url);
        return true;
      });
    }
    if (rookie) bot.rideAsRookie(seed);
    if (autoplay) engine.addSystem(engine::System::Phase::Input, &bot);
  };
  game.extendDump = [](nlohmann::json& dump) {
    dump["ads"] = game::adRequestsForDump();
    dump["openedUrls"] = openedUrls;
  };
  return engine::runGame(argc, argv, game);
}
