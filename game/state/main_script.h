// MainScript: the referee of a level. It counts the time down, shows the time and the carrot
// count, stores the unlock and the level's record (stars, best time) when the goal is reached,
// plays the win (side camera, leg trails, rearing, horse sound) and opens the level-complete or
// level-failed dialog. Every frame it hides the riding controls while a dialog is open and hands
// the camera to the follow camera or the free-look camera.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/scene_components.h"
#include "game/ads/level_in_play.h"
#include "game/state/level_record.h"

namespace game {

class MainScript : public engine::Component {
 public:
  int NoofCarrots = 0;
  engine::Ref<engine::GameObject> Buttons;
  engine::Ref<engine::GameObject> Bars;
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> SideCamera;
  engine::Ref<engine::GameObject> PauseScreen;
  engine::Ref<engine::GameObject> ObjFail;
  engine::Ref<engine::GameObject> ObjSuccess;
  engine::Ref<engine::GameObject> Objective;
  float targetTime = 0.0f;
  engine::Ref<engine::TextLabel> TimeText;
  engine::Ref<engine::TextLabel> CarrotText;
  // Which challenge level this is (0: none, no record kept) and the time left a win needs for
  // two and for three stars.
  int Level = 0;
  float TwoStarSeconds = 0.0f;
  float ThreeStarSeconds = 0.0f;

  void onStart() override;
  void onFrame() override;

  // The time this level gives: its authored targetTime, more with the relaxed timer.
  float timeGiven() const;
  bool goalReached() const { return goalReached_; }
  // The clock as the last needed carrot was taken; the countdown runs on until the win holds it.
  // Stars and best times count it on the normal timer: the relaxed timer's extra is taken off.
  float clockAtGoal() const { return clockAtGoal_; }
  // The stars of this win and whether it beat the stored best (all zero before the goal).
  const WinRecord& win() const { return win_; }

  static std::string ToHourseMinutesSeconds(float seconds);
  static std::string ToDualDigit(int value);

 private:
  friend void registerStateTypes();
  void WinAnimPlay();
  engine::Routine SuccessScreen();
  bool rearing() const;
  void chooseCamera();

  // Follows a change of the relaxed timer made in the pause dialog's settings.
  void followTimerSetting();

  bool isonewin = true;
  bool started_ = false;
  float authoredSeconds_ = 0.0f;
  float given_ = 0.0f;
  bool oneLevelFailed = false;
  bool goalReached_ = false;
  float clockAtGoal_ = 0.0f;
  WinRecord win_;
  LevelInPlay inPlay_;
};

// The camera choice of a riding scene: while a stick is held the follow camera drives and the
// free-look camera is off; with no stick held the free-look camera is on, and once a drag has
// been seen it drives alone.
void chooseRidingCamera(engine::GameObject& mainCamera);

// The stored unlock rule on a win: "UnlockedLevels" rises to "SelectedLevel" + 1, at most
// kLevelCount, and never falls.
void applyUnlockRule();

}  // namespace game
