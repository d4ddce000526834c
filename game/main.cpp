// The game executable: the engine's runtime with the game's components.
#include "engine/platform/runtime/runtime.h"

int main(int argc, char** argv) {
  engine::GameDefinition game;
  game.name = "horse-riding";
  return engine::runGame(argc, argv, game);
}
