/*
 * Gives each pause-dialog button a press handler that plays the click and a release handler that
 * acts, so leaving, closing or reloading waits until the button comes up.
 */
#include "game/screens/pause_menu_buttons.h"

#include "game/ads/ads.h"
#include "game/screens/screen_wiring.h"

namespace game {

void PauseMenuButtons::onStart() {
  // The request comes before the sound board lookup, so a scene without HudCamera still asks for
  // the ad even though its buttons stay unwired.
  adstest::Instance()->Show_Display_InterstitialAd();
  mAudioScript = findSoundBoard();
  using Self = PauseMenuButtons;
  if (MainMenuButton) {
    wireButton(MainMenuButton, *this, &Self::MainMenuClickListener, &Self::MainMenuUpClickListener);
  }
  if (NotNowButton) {
    wireButton(NotNowButton, *this, &Self::NotNowClickListener, &Self::NotNowUpClickListener);
  }
  if (Restart)
    wireButton(Restart, *this, &Self::RestartClickListener, &Self::RestartUpClickListener);
}

void PauseMenuButtons::MainMenuClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void PauseMenuButtons::MainMenuUpClickListener(engine::GameObject&) {
  engine::loadScene("MainMenuScene");
}

void PauseMenuButtons::NotNowClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void PauseMenuButtons::NotNowUpClickListener(engine::GameObject&) {
  PauseObj->setActive(false);
}

void PauseMenuButtons::RestartClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void PauseMenuButtons::RestartUpClickListener(engine::GameObject&) {
  // Going by the current index lets one handler restart whichever level is running.
  engine::loadScene(engine::currentBuildIndex());
}

}  // namespace game
