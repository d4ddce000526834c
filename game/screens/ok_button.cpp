/*
 * Clicks when the OK button goes down and hides the objective object when it comes up, with both
 * handlers attached in onStart.
 */
#include "game/screens/ok_button.h"

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "game/audio/audio_script.h"
#include "game/ui/dialog_button.h"

namespace game {

void OkButton::onStart() {
  mAudioScript = engine::scene().find("HudCamera")->getComponent<AudioScript>();
  // The sound board is fetched before this exit; without a button nothing is subscribed, so
  // neither handler is reached.
  if (!OKbutton) return;
  auto button = OKbutton->getComponent<DialogButton>();
  button->TouchDown_Click_Event.subscribe(*this, &OkButton::OKbuttonClickListener);
  button->TouchUp_Click_Event.subscribe(*this, &OkButton::OKbuttonUpClickListener);
}

void OkButton::OKbuttonClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void OkButton::OKbuttonUpClickListener(engine::GameObject&) {
  Objective->setActive(false);
}

}  // namespace game
