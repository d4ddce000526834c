// Runtime: the game executable's main loop, for a window, a web page or a headless run.
//
//   int main(int argc, char** argv) {
//     return engine::runGame(argc, argv, {.name = "horse-riding", .registerTypes = ...});
//   }
//
// It reads the options (engine/platform/runtime/options.h), finds the assets
// (engine/platform/services/asset_location.h; the web page's are packaged with it), registers the
// engine's component types and the game's, reads the build list (assets/scenes/build.json), opens
// the store, starts the systems, loads the first scene and runs frames until the game quits, the
// window closes or --frames is reached, replaying an input script and writing state dumps on the
// way.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/runtime/options.h"

namespace engine {

struct GameDefinition {
  // The executable's and the data's name ("my-game": its store folder, its assets under
  // share/my-game/, its options' messages) and the window's title.
  std::string name = "game";
  std::string title = "Game";
  std::function<void()> registerTypes;
  // Options of the game's own that take a value (the others are flags).
  std::vector<std::string> optionsWithValue;
  // Reads the game's own options; returns an error message for an unknown or bad one.
  std::function<std::string(const std::vector<std::string>& arguments)> readOptions;
  std::string optionsHelp;
  // Called once the engine runs, before the first scene loads.
  std::function<void(Engine&, const RunOptions&)> started;
  // Adds the game's own sections to state dumps.
  std::function<void(nlohmann::json&)> extendDump;
};

// Registers the component types and asset kinds of every engine module.
void registerEngineTypes();

int runGame(int argc, char** argv, const GameDefinition& game);

}  // namespace engine
