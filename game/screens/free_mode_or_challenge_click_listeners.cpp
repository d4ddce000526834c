/*
 * Starting the screen requests the ad, finds the sound board, wires three buttons and starts the
 * music. Each button splits its work: the press handler only plays the click, and the release
 * handler changes the scene.
 */
#include "game/screens/free_mode_or_challenge_click_listeners.h"

#include "game/ads/ads.h"
#include "game/screens/screen_wiring.h"

namespace game {

void FreeModeOrChallengeClickListeners::onStart() {
  adstest::Instance()->Show_Display_InterstitialAd();
  // This has to be set before playMusic below and before a press handler runs, as they all use it
  // without a check.
  mAudioScript = findSoundBoard();
  using Self = FreeModeOrChallengeClickListeners;
  wireButton(FreeMode, *this, &Self::FreeModeClickListener, &Self::FreeModeUpClickListener);
  wireButton(Challenge, *this, &Self::ChallengeClickListener, &Self::ChallengeUpClickListener);
  wireButton(Back, *this, &Self::BackClickListener, &Self::BackUpClickListener);
  mAudioScript->playMusic(-1);
}

void FreeModeOrChallengeClickListeners::FreeModeClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

// The banner is hidden before the scene change; the other two releases leave it as it is.
void FreeModeOrChallengeClickListeners::FreeModeUpClickListener(engine::GameObject&) {
  adstest::Instance()->Hide_Display_Banner();
  engine::loadScene("FreeModeScene");
}

void FreeModeOrChallengeClickListeners::ChallengeClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void FreeModeOrChallengeClickListeners::ChallengeUpClickListener(engine::GameObject&) {
  engine::loadScene("LevelSelection");
}

void FreeModeOrChallengeClickListeners::BackClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void FreeModeOrChallengeClickListeners::BackUpClickListener(engine::GameObject&) {
  engine::loadScene("HorseSelection");
}

}  // namespace game
