// The game executable: the engine's runtime with the game's components, ads and the autoplay.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/runtime/runtime.h"
#include "engine/platform/services/device_locale.h"
#include "engine/platform/services/open_url.h"
#include "game/ads/ads.h"
#include "game/autoplay/autoplay.h"
#include "game/game_types.h"
#include "game/state/settings.h"
#include "game/text/languages.h"
#include "game/ui/menu_focus.h"

// The callbacks share the statics below without capturing them: readOptions fills them from the
// command line, started sets the game up by them, and extendDump reports what the run gathered.
int main(int argc, char** argv) {
  // Static: on the web the page goes on calling frames after main() has returned.
  static bool autoplay = false;
  static bool rookie = false;
  static bool byKeys = false;
  static std::uint64_t seed = 1;
  // Stays -1 when no --language is given, and goes to setLaunchLanguage like that.
  static int language = -1;
  static std::vector<std::string> openedUrls;
  static game::Autoplay bot;
  static game::MenuFocus focus;
  static engine::GameDefinition game;
  game.name = HR_GAME_NAME;
  game.title = "Horse Riding";
  game.registerTypes = game::registerGameTypes;
  // --autoplay is not listed because its word is optional; readOptions looks for that word itself.
  game.optionsWithValue = {"--ads", "--seed", "--language"};
  game.optionsHelp =
      R"(  --ads on|off           show the simulated ads (default on); off for kiosks and tests
  --autoplay [rookie|keys]  the game plays itself from the menus to the end of the last level;
                         rookie rides as a new player would (sees only what is on screen,
                         late); keys rides and answers the level's dialogs by keys only
  --seed N               the rookie's randomness (default 1): a seed rides the same way
)" + std::string("  --language CODE        this run's language: ") +
      game::languageCodeList() +
      "\n                         (default: the one chosen in settings, else the "
      "system's)\n";
  game.readOptions = [](const std::vector<std::string>& args) -> std::string {
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--autoplay") {
        autoplay = true;
        // The next argument is the mode unless it begins with two dashes: in "--autoplay --seed 5"
        // the bot rides in its default way and --seed is read on the next round.
        if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
          const std::string& how = args[++i];
          if (how != "rookie" && how != "keys") return "--autoplay takes nothing, rookie or keys";
          rookie = how == "rookie";
          byKeys = how == "keys";
        }
      } else if (args[i] == "--seed" && i + 1 < args.size()) {
        const std::string& value = args[++i];
        // Eighteen digits always fit in 64 bits, so std::stoull below cannot throw for range.
        // Allowing digits alone also keeps out a minus sign, which std::stoull would accept and
        // wrap to a huge number.
        if (value.empty() || value.size() > 18 ||
            value.find_first_not_of("0123456789") != std::string::npos) {
          return "--seed takes a whole number";
        }
        seed = std::stoull(value);
      } else if (args[i] == "--language" && i + 1 < args.size()) {
        language = game::languageIndex(args[++i]);
        if (language < 0) return "--language takes one of " + game::languageCodeList();
      } else if (args[i] == "--ads" && i + 1 < args.size()) {
        if (!game::setAdsEnabledFromOption(args[++i])) return "--ads takes on or off";
      } else {
        // Also the answer when --seed, --language or --ads comes last, since their branches need
        // an argument after them.
        return "unknown option '" + args[i] + "' (see --help)";
      }
    }
    return {};
  };
  game.started = [](engine::Engine& engine, const engine::RunOptions& options) {
    // A headless run has no player to look at a browser: the address goes to the dump.
    if (options.headless) {
      // Addresses are collected in the order they are asked for, and extendDump writes them out.
      engine::setUrlLauncher([](const std::string& url) {
        openedUrls.push_back(url);
        return true;
      });
    }
    // After the ad overlay, which hides the frame's input while it covers the game.
    engine.addSystem(engine::System::Phase::Simulation, &focus);
    game::loadSettings(engine.store());
    // A headless run is repeatable whatever machine runs it: it never asks the device.
    const int deviceLanguage =
        options.headless ? -1 : game::languageOfLocales(engine::deviceLocales());
    // Both choices may be -1 here: the first without the option, the second in a headless run.
    game::setLaunchLanguage(language, deviceLanguage);
    // The seed matters only here; without the rookie mode --seed is checked but changes nothing.
    if (rookie) bot.rideAsRookie(seed);
    if (byKeys) bot.rideByKeys();
    // The bot's riding mode is set before it joins the engine. The engine is handed its address,
    // as with the focus above, so both have to outlive main() on the web.
    if (autoplay) engine.addSystem(engine::System::Phase::Input, &bot);
  };
  game.extendDump = [](nlohmann::json& dump) {
    dump["ads"] = game::adRequestsForDump();
    dump["openedUrls"] = openedUrls;
    dump["focus"] = focus.shownPath();
  };
  return engine::runGame(argc, argv, game);
}
