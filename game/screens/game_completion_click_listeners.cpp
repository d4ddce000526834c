/*
 * Opening the dialog requests the ad and prepares one button, which clicks when pressed and
 * changes the scene when released.
 */
#include "game/screens/game_completion_click_listeners.h"

#include "game/ads/ads.h"
#include "game/screens/screen_wiring.h"

namespace game {

void GameCompletionClickListeners::onStart() {
  adstest::Instance()->Show_Display_InterstitialAd();
  mAudioScript = findSoundBoard();
  // The button is optional: without it the ad request and sound board lookup still take place.
  if (NextButton) {
    wireButton(NextButton, *this, &GameCompletionClickListeners::NextButtonClickListener,
               &GameCompletionClickListeners::NextButtonUpClickListener);
  }
}

void GameCompletionClickListeners::NextButtonClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void GameCompletionClickListeners::NextButtonUpClickListener(engine::GameObject&) {
  engine::loadScene("LevelSelection");
}

}  // namespace game
