/*
 * Opening the dialog starts the ad routine and then wires two buttons. Both play the click on
 * press and load a scene on release, one by a fixed name and the other by index.
 */
#include "game/screens/game_failer_click_listeners.h"

#include "game/ads/ads.h"
#include "game/screens/screen_wiring.h"

namespace game {

void GameFailerClickListeners::onStart() {
  startRoutine(adstest::Instance()->displayvideoads());
  mAudioScript = findSoundBoard();
  using Self = GameFailerClickListeners;
  wireButton(MainMenuButton, *this, &Self::MainMenuClickListener, &Self::MainMenuUpClickListener);
  wireButton(RetryButton, *this, &Self::RetryButtonClickListener,
             &Self::RetryButtonUpClickListener);
}

void GameFailerClickListeners::MainMenuClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void GameFailerClickListeners::MainMenuUpClickListener(engine::GameObject&) {
  engine::loadScene("MainMenuScene");
}

void GameFailerClickListeners::RetryButtonClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

// Taking the index of the current scene lets the same dialog serve any level without knowing its
// number.
void GameFailerClickListeners::RetryButtonUpClickListener(engine::GameObject&) {
  engine::loadScene(engine::currentBuildIndex());
}

}  // namespace game
