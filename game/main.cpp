// The game executable: the engine's runtime with the game's components.
#include "engine/platform/runtime/runtime.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  engine::GameDefinition game;
  game.name = "horse-riding";
  game.registerTypes = game::registerGameTypes;
  return engine::runGame(argc, argv, game);
}
