/*
 * Starts the ads, wires the main menu's three buttons and keeps the sound icon and music in step
 * with StaticVariables::soundsEnabled. Play and RateUs click on press and act on release, while
 * Sound acts on the press alone. The flag is shared static state, so the icon is chosen from it at
 * each start.
 */
#include "game/screens/main_menu_click_listeners.h"

#include "engine/platform/services/open_url.h"
#include "engine/render/scene_components.h"
#include "game/ads/ads.h"
#include "game/screens/screen_wiring.h"
#include "game/state/static_variables.h"

namespace game {

void MainMenuClickListeners::onStart() {
  const engine::Ref<adstest> ads = adstest::Instance();
  ads->InitializeDisplayNetworkSDK();
  ads->Load_Display_InterstitialAd();
  ads->Show_Display_Banner();
  ads->InitializeVideoAds(false);

  // Subscribed directly because wireButton wants a release handler too, and this button has none.
  Sound->getComponent<DialogButton>()->TouchDown_Click_Event.subscribe(
      *this, &MainMenuClickListeners::SoundClickListener);
  wireButton(Play, *this, &MainMenuClickListeners::PlayClickListener,
             &MainMenuClickListeners::PlayUpClickListener);
  wireButton(RateUs, *this, &MainMenuClickListeners::RateUsClickListener,
             &MainMenuClickListeners::RateUsUpClickListener);
  // Nothing to rate before the game is in a store.
  if (adsConfig().storePage.empty()) RateUs->setActive(false);

  // Needed before playMusic below, and by the handlers, which use the reference without looking it
  // up again.
  mAudioScript = findSoundBoard();
  mAudioScript->playMusic(-1);

  // The start asks for "sound", the toggle for "Sound": the art answers to both names.
  setSoundIcon(StaticVariables::soundsEnabled ? "sound" : "SoundOff");
}

void MainMenuClickListeners::setSoundIcon(const char* spriteName) {
  Sound->getComponent<engine::SpriteRenderer>()->setSprite(engine::loadSprite(spriteName));
}

void MainMenuClickListeners::SoundClickListener(engine::GameObject&) {
  // Flipped first, so the branch follows the new value: from true it becomes false, giving
  // "SoundOff" and playMusic(-2).
  StaticVariables::soundsEnabled = !StaticVariables::soundsEnabled;
  if (StaticVariables::soundsEnabled) {
    setSoundIcon("Sound");
    mAudioScript->playMusic(-1);
  } else {
    setSoundIcon("SoundOff");
    mAudioScript->playMusic(-2);
  }
}

void MainMenuClickListeners::PlayClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void MainMenuClickListeners::PlayUpClickListener(engine::GameObject&) {
  engine::loadScene("HorseSelection");
}

void MainMenuClickListeners::RateUsClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void MainMenuClickListeners::RateUsUpClickListener(engine::GameObject&) {
  engine::openUrl(adsConfig().storePage);
}

}  // namespace game
