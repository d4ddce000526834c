/*
 * Turns button events and keys into the horse's jump and the pause dialog. A jump raises a shared
 * flag, plays its clip and starts a routine that lowers the flag again; while it is up, the
 * joystick code leaves the horse's clip alone. The riding controls are not switched at each event
 * but set every frame from whether the dialog is showing.
 */
#include "game/horse/click_listeners.h"

#include "engine/animation/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/physics/colliders.h"
#include "engine/render/scene_components.h"
#include "game/audio/audio_script.h"
#include "game/horse/coats.h"
#include "game/horse/ride_keys.h"
#include "game/state/static_variables.h"
#include "game/ui/dialog_button.h"

namespace game {

void ClickListeners::onCreate() {
  engine::MeshRenderer& body =
      transform().child(0).gameObject().getComponent<engine::MeshRenderer>().get();
  // A HorseId outside the coat table gives nullptr, and the horse keeps the texture it was
  // authored with.
  if (const Coat* coat = coatFor(StaticVariables::HorseId)) {
    body.material().mainTexture = engine::loadTexture(coat->texture);
  }
}

void ClickListeners::onStart() {
  JumpButton->getComponent<DialogButton>()->TouchDown_Click_Event.subscribe(
      *this, &ClickListeners::JumButtonClickListener);
  // The press only sounds the click; the dialog opens on the release.
  auto pause = Pause->getComponent<DialogButton>();
  pause->TouchDown_Click_Event.subscribe(*this, &ClickListeners::PauseClickListener);
  pause->TouchUp_Click_Event.subscribe(*this, &ClickListeners::PauseUpClickListener);
  mAudioScript = engine::scene().find("HudCamera")->getComponent<AudioScript>();
  mAudioScript->playMusic(-1);
}

void ClickListeners::JumButtonClickListener(engine::GameObject&) {
  // JoystickBase::ride() sets this flag, so a press does nothing before the stick or keys have
  // moved the horse.
  if (!StaticVariables::isHorseMoving) return;
  // Raised before the clip starts, so that runWalkAnim() and runIdleAnim() cannot replace the jump
  // on the next frame.
  StaticVariables::isHorseAnimatingJumporRearUp = true;
  auto anim = getComponent<engine::Animation>();
  anim->stop();
  anim->setSpeed("Jump", 1.3f);
  anim->play("Jump");
  JumpButton->getComponent<engine::BoxCollider>()->setEnabled(false);
  startRoutine(JumpContinue());
}

engine::Routine ClickListeners::JumpContinue() {
  // Resumes 0.15 seconds short of the clip's length: a clip of 1.2 seconds gives a wait of 1.05.
  co_await engine::WaitSeconds{getComponent<engine::Animation>()->clipLength("Jump") - 0.15};
  JumpAnimStop();
}

void ClickListeners::JumpAnimStop() {
  JumpButton->getComponent<engine::BoxCollider>()->setEnabled(true);
  auto anim = getComponent<engine::Animation>();
  // The win began while the horse was in the air: the rearing and its flag stay.
  if (anim->isPlaying("Rearing")) return;
  // From here the stick may choose clips again; Idle fills in until it does.
  StaticVariables::isHorseAnimatingJumporRearUp = false;
  anim->play("Idle");
}

void ClickListeners::PauseClickListener(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void ClickListeners::PauseUpClickListener(engine::GameObject&) {
  PauseObj->setActive(true);
}

void ClickListeners::setControlsVisible(bool visible) {
  Controls->setActive(visible);
  Pause->setActive(visible);
  JumpButton->setActive(visible);
}

void ClickListeners::onFrame() {
  const engine::Input& input = engine::input();
  if (jumpPressed(input) && JumpButton->activeInHierarchy()) JumButtonClickListener(gameObject());
  // The pause key opens the dialog only while its button shows (not over another dialog),
  // and closes it as its "not now" does.
  if (pausePressed(input)) {
    if (PauseObj->activeInHierarchy()) {
      mAudioScript->playButtonClickSound();
      PauseObj->setActive(false);
    } else if (Pause->activeInHierarchy()) {
      mAudioScript->playButtonClickSound();
      PauseObj->setActive(true);
    }
  }
  // Comes after the key handling, so the controls change in the same frame as the dialog. Being
  // set every frame, it overrides any other code that switches these three objects on or off.
  setControlsVisible(!PauseObj->activeInHierarchy());
}

}  // namespace game
