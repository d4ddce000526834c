/*
 * Opens and closes the settings dialog through two buttons, each wired in onStart with a pair of
 * handlers. The first handler of a pair plays the click through the sound board found just before
 * the wiring, and the second switches the dialog's active flag.
 */
#include "game/screens/settings_screen.h"

#include "game/screens/screen_wiring.h"

namespace game {

void SettingsOpener::onStart() {
  mAudioScript = findSoundBoard();
  wireButton(gameObject().ref(), *this, &SettingsOpener::SettingsClickListener,
             &SettingsOpener::SettingsUpClickListener);
}

void SettingsOpener::SettingsClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void SettingsOpener::SettingsUpClickListener(engine::GameObject&) {
  Dialog->setActive(true);
}

void SettingsScreen::onStart() {
  mAudioScript = findSoundBoard();
  wireButton(Close, *this, &SettingsScreen::CloseClickListener,
             &SettingsScreen::CloseUpClickListener);
}

void SettingsScreen::CloseClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void SettingsScreen::CloseUpClickListener(engine::GameObject&) {
  gameObject().setActive(false);
}

}  // namespace game
