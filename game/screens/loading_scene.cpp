/*
 * Starting schedules one delayed call by name, and that call switches the scene.
 */
#include "game/screens/loading_scene.h"

#include "engine/core/services.h"

namespace game {
namespace {
constexpr double kLoadingSeconds = 1.5;
}

void LoadingScene::onStart() {
  invoke("LoadingUp", kLoadingSeconds);
}

void LoadingScene::LoadingUp() {
  engine::loadScene("MainMenuScene");
}

}  // namespace game
