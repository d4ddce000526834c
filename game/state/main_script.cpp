/*
 * Runs a level from its first frame to its win or fail dialog. onFrame picks the camera, follows
 * the timer setting, hides or shows the controls, counts down and then tests for the goal before
 * it tests for the end of the time. Reaching the goal records the win once, and WinAnimPlay and
 * SuccessScreen then play the rearing and open the dialog. The carrot count and the stick flags
 * are shared through StaticVariables, which onStart resets.
 */
#include "game/state/main_script.h"

#include <cmath>
#include <cstdint>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/platform/services/key_value_store.h"
#include "game/state/settings.h"
#include "game/state/static_variables.h"

namespace game {

void applyUnlockRule() {
  engine::KeyValueStore& store = engine::store();
  // With level 4 selected, next is 5, and it is written only while the stored value is below 5, so
  // repeated calls change nothing.
  const int next = storedLevel(store, kSelectedLevelKey) + 1;
  if (next <= kLevelCount && storedLevel(store, kUnlockedLevelsKey) < next) {
    store.setInt(kUnlockedLevelsKey, next);
  }
}

std::string MainScript::ToDualDigit(int value) {
  if (value <= 9) return "0" + std::to_string(value);
  return std::to_string(value);
}

std::string MainScript::ToHourseMinutesSeconds(float seconds) {
  // The countdown can pass zero in the moments before the win holds it; show 00:00 then.
  if (seconds < 0.0f) seconds = 0.0f;
  const std::int32_t whole = static_cast<std::int32_t>(seconds);
  const std::int32_t minutes = whole / 60;
  // Both casts drop the fraction: 125.9 seconds give 2 minutes and 5 seconds, shown as 02:05.
  const std::int32_t rest = static_cast<std::int32_t>(std::fmod(seconds, 60.0f));
  return ToDualDigit(minutes) + ":" + ToDualDigit(rest);
}

void MainScript::onStart() {
  StaticVariables::reset();
  // targetTime becomes the running countdown, so the authored time must be saved before it is
  // overwritten.
  authoredSeconds_ = targetTime;
  given_ = levelSeconds(authoredSeconds_);
  targetTime = given_;
  started_ = true;
}

float MainScript::timeGiven() const {
  // Before onStart targetTime still holds the authored time; afterwards only the saved copy does.
  return levelSeconds(started_ ? authoredSeconds_ : targetTime);
}

void MainScript::followTimerSetting() {
  const float given = timeGiven();
  if (given == given_ || goalReached_ || oneLevelFailed) return;
  // Moves the clock by the difference, so time already used stays used: in a 60-second level with
  // 20 left, the relaxed timer adds 90 - 60 and leaves 50.
  targetTime += given - given_;
  given_ = given;
}

bool MainScript::rearing() const {
  return Player->getComponent<engine::Animation>()->isPlaying("Rearing");
}

void chooseRidingCamera(engine::GameObject& mainCamera) {
  // Either stick counts: the touch stick says so in isTouch, the mouse stick only by moving
  // the horse. With no stick held the free-look camera is on; before the first drag it only
  // listens for one, and the follow camera keeps the view.
  const bool stickHeld = StaticVariables::isTouch || StaticVariables::isHorseMoving;
  mainCamera.getComponent("SmoothFollowCS")
      ->setEnabled(stickHeld || !StaticVariables::isTouchScreen);
  mainCamera.getComponent("OrbitCamera")->setEnabled(!stickHeld);
}

void MainScript::chooseCamera() {
  chooseRidingCamera(*MainCamera);
}

void MainScript::onFrame() {
  chooseCamera();
  followTimerSetting();

  const bool dialogOrRearing = ObjSuccess->activeInHierarchy() ||
                               PauseScreen->activeInHierarchy() || ObjFail->activeInHierarchy() ||
                               Objective->activeInHierarchy() || rearing();
  Buttons->setActive(!dialogOrRearing);
  Bars->setActive(!dialogOrRearing);

  CarrotText->text =
      std::to_string(StaticVariables::CarrotCount) + "/" + std::to_string(NoofCarrots);

  if (!PauseScreen->activeInHierarchy() && !Objective->activeInHierarchy() &&
      !ObjSuccess->activeInHierarchy() && !ObjFail->activeInHierarchy() && !rearing()) {
    targetTime -= engine::deltaTime();
  }

  TimeText->text = ToHourseMinutesSeconds(targetTime);

  if (StaticVariables::CarrotCount >= NoofCarrots) {
    // The carrot count stays at the goal in later frames, so this flag keeps the clock reading and
    // the record to the first one.
    if (!goalReached_) {
      goalReached_ = true;
      clockAtGoal_ = targetTime;
      if (Level > 0) {
        // With 60 seconds authored, 90 given and 50 left, the record gets 20. The result can be
        // negative, which recordWin raises to zero.
        const float normalClock = clockAtGoal_ - (given_ - authoredSeconds_);
        win_ = recordWin(engine::store(), Level, normalClock, TwoStarSeconds, ThreeStarSeconds);
      }
    }
    applyUnlockRule();
    // This is reached in each frame after the goal, so the call is asked for repeatedly; isonewin
    // limits the rearing and its sound to the first run.
    invoke("WinAnimPlay", 2.0);
    // Leaving here keeps a clock that runs out in the frame of the last carrot from opening the
    // fail dialog.
    return;
  }
  if (targetTime <= 0.0f && !oneLevelFailed) {
    oneLevelFailed = true;
    ObjFail->setActive(true);
  }
}

void MainScript::WinAnimPlay() {
  SideCamera->setActive(true);
  MainCamera->setActive(false);
  engine::scene().findWithTag("Leg1")->getComponent<engine::TrailRenderer>()->setEnabled(true);
  engine::scene().findWithTag("Leg2")->getComponent<engine::TrailRenderer>()->setEnabled(true);
  if (isonewin) {
    isonewin = false;
    // The rear-up flag keeps a stick still held from putting the gait back over the rearing.
    StaticVariables::isHorseAnimatingJumporRearUp = true;
    Player->getComponent<engine::Animation>()->play("Rearing");
    auto& horseSound = *engine::scene().find("HorseSound")->getComponent<engine::AudioSource>();
    // Scales the source's own volume in place, so running it twice would apply the gain twice.
    horseSound.setVolume(horseSound.volume * effectsGain());
    horseSound.play();
  }
  startRoutine(SuccessScreen());
}

engine::Routine MainScript::SuccessScreen() {
  // Waits for the length of the rearing clip, so that the dialog does not cover it.
  co_await engine::WaitSeconds{Player->getComponent<engine::Animation>()->clipLength("Rearing")};
  ObjSuccess->setActive(true);
}

}  // namespace game
