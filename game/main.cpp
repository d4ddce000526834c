// The game executable: the engine's runtime with the game's components, ads and the autoplay.
#include "engine/platform/runtime/runtime.h"
#include "game/ads/ads.h"
#include "game/autoplay/autoplay.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  // Static: on the web the page goes on calling frames after main() has returned.
  static bool autoplay = false;
  static game::Autoplay bot;
  static engine::GameDefinition game;
  game.name = "horse-riding";
  game.registerTypes = game::registerGameTypes;
  game.optionsWithValue = {"--ads"};
  game.optionsHelp =
      R"(  --ads on|off           show the simulated ads (default on); off for kiosks and tests
  --autoplay             the game plays itself from the menus to the end of level 10
)";
  game.readOptions = [](const std::vector<std::string>& args) -> std::string {
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--autoplay") {
        autoplay = true;
      } else if (args[i] == "--ads" && i + 1 < args.size()) {
        if (!game::setAdsEnabledFromOption(args[++i])) return "--ads takes on or off";
      } else {
        return "unknown option '" + args[i] + "' (see --help)";
      }
    }
    return {};
  };
  game.started = [](engine::Engine& engine, const engine::RunOptions&) {
    if (autoplay) engine.addSystem(engine::System::Phase::Input, &bot);
  };
  game.extendDump = [](nlohmann::json& dump) { dump["ads"] = game::adRequestsForDump(); };
  return engine::runGame(argc, argv, game);
}
