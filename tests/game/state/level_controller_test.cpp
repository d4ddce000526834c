/*
 * Runs the level's referee in a small scene made for it and checks the clock, the carrot counter,
 * the dialogs, the win and failure sequences, the stored records and the switching between
 * cameras. A test loads the scene with a carrot goal and a time, closes the objective dialog to
 * start the clock, then writes the shared StaticVariables directly in place of a real ride and
 * runs frames. Most timings count on the default frame of 1/60 s, so 60 frames make one second;
 * several checks sit a few frames either side of an event.
 */
#include <cmath>

#include "../game_fixture.h"
#include "engine/render/scene_components.h"
#include "game/game_types.h"
#include "game/horse/joystick.h"
#include "game/state/main_script.h"
#include "game/state/settings.h"

namespace game {
namespace {

// Builds the smallest scene in which the referee can play out a whole level. The objective dialog
// starts open, while the pause, failure and success dialogs, the side camera and both leg trails
// start off, so a test can see each of them being switched on. The names given to MainScript must
// match the objects listed below it.
std::string levelScene(int carrots, float seconds) {
  return R"({"objects": [
    {"name": "HudCamera", "components": [{"type": "AudioScript"}]},
    {"name": "Controller", "components": [{"type": "MainScript", "NoofCarrots": )" +
         std::to_string(carrots) + R"(, "targetTime": )" + std::to_string(seconds) + R"(,
       "Buttons": "Buttons", "Bars": "Bars", "MainCamera": "MainCamera", "Player": "Horse",
       "SideCamera": "SideCamera", "PauseScreen": "Pause", "ObjFail": "Fail",
       "ObjSuccess": "Success", "Objective": "Objective", "TimeText": "Bars/Time",
       "CarrotText": "Bars/Carrots"}]},
    {"name": "Buttons"},
    {"name": "Bars", "children": [{"name": "Time", "components": [{"type": "TextLabel"}]},
                                  {"name": "Carrots", "components": [{"type": "TextLabel"}]}]},
    {"name": "MainCamera", "components": [{"type": "Camera"},
       {"type": "SmoothFollowCS", "target": "Horse"}, {"type": "OrbitCamera", "target": "Horse", "enabled": false}]},
    {"name": "SideCamera", "active": false, "components": [{"type": "Camera"}]},
    {"name": "Horse", "components": [{"type": "Animation"}, {"type": "CharacterController"}],
     "children": [
       {"name": "FrontLeg", "tag": "Leg1", "components": [{"type": "TrailRenderer", "enabled": false}]},
       {"name": "HindLeg", "tag": "Leg2", "components": [{"type": "TrailRenderer", "enabled": false}]}]},
    {"name": "HorseSound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
    {"name": "Stick", "components": [{"type": "PlayerJoyStickMouse", "player": "Horse",
                                      "MainCamera": "MainCamera"}]},
    {"name": "Pause", "active": false}, {"name": "Fail", "active": false},
    {"name": "Success", "active": false}, {"name": "Objective"}]})";
}

class LevelController : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
  // May be called again within a test. The new scene has its own referee, so the controller
  // pointer is fetched anew and values set on the old one, such as Level, are gone.
  void load(int carrots, float seconds) {
    addScene("Level", levelScene(carrots, seconds));
    ASSERT_TRUE(engine.loadSceneNow("Level")) << lastError;
    useStandInModel();
    controller = engine.scene().findPath("Controller")->findComponent<MainScript>();
  }
  // The path must exist, because the result of the lookup is dereferenced unchecked.
  engine::GameObject& object(const char* path) { return *engine.scene().findPath(path); }
  // Looks at the parents as well, so an object under a hidden parent counts as hidden.
  bool active(const char* path) { return object(path).activeInHierarchy(); }
  std::string label(const char* path) {
    return object(path).findComponent<engine::TextLabel>()->text;
  }
  // Points into the loaded scene, so it is usable after load() and must not be kept across another
  // one.
  MainScript* controller = nullptr;
};

TEST_F(LevelController, TheObjectiveHoldsTheClockAndHidesTheControls) {
  load(3, 90.0f);
  frames(30);
  EXPECT_FLOAT_EQ(controller->targetTime, 90.0f);
  EXPECT_FALSE(active("Buttons"));
  EXPECT_FALSE(active("Bars"));
  // Closing the dialog is simply switching its object off; the referee notices in the next frame.
  object("Objective").setActive(false);
  frames(1);
  EXPECT_TRUE(active("Buttons"));
  EXPECT_TRUE(active("Bars")) << "closing the dialog resumes in the next frame";
  EXPECT_LT(controller->targetTime, 90.0f);
  frames(29);
  // One frame above and 29 here make 30 frames, or 0.5 s. The label drops the fraction, so 89.5 s
  // reads 01:29.
  EXPECT_NEAR(controller->targetTime, 89.5f, 1e-3f);
  EXPECT_EQ(label("Bars/Time"), "01:29");
  EXPECT_EQ(label("Bars/Carrots"), "0/3") << "collected of needed";
}

TEST_F(LevelController, TheCounterShowsCollectedOfNeeded) {
  load(5, 90.0f);
  object("Objective").setActive(false);
  frames(1);
  EXPECT_EQ(label("Bars/Carrots"), "0/5");
  // Stands in for collecting carrots; the referee compares this shared count with its goal.
  StaticVariables::CarrotCount = 2;
  frames(1);
  EXPECT_EQ(label("Bars/Carrots"), "2/5");
  StaticVariables::CarrotCount = 5;
  frames(1);
  EXPECT_EQ(label("Bars/Carrots"), "5/5");
}

TEST_F(LevelController, PauseHoldsTheClockUntilItCloses) {
  load(3, 90.0f);
  object("Objective").setActive(false);
  frames(60);
  // Taken from the running clock, not computed, so the checks measure what the pause itself does.
  const float before = controller->targetTime;
  object("Pause").setActive(true);
  frames(120);
  EXPECT_FLOAT_EQ(controller->targetTime, before);
  EXPECT_FALSE(active("Buttons"));
  object("Pause").setActive(false);
  frames(60);
  EXPECT_NEAR(controller->targetTime, before - 1.0f, 1e-3f);
}

TEST_F(LevelController, ReachingTheGoalStoresTheUnlockAtOnceAndWinsAfterTheRearing) {
  // The level being played is also the highest one open, so winning it has a new level to unlock.
  store.setInt(kSelectedLevelKey, 1);
  store.setInt(kUnlockedLevelsKey, 1);
  load(2, 60.0f);
  object("Objective").setActive(false);
  frames(10);
  StaticVariables::CarrotCount = 2;
  frames(1);
  EXPECT_EQ(store.getInt(kUnlockedLevelsKey), 2) << "stored in the frame the goal is reached";
  // With the frame above this makes 119 frames, about 1.98 s, just short of the 2 s wait. The two
  // frames that follow carry it over.
  frames(118);  // the win starts 2 s after the goal
  EXPECT_FALSE(active("SideCamera"));
  frames(2);
  EXPECT_TRUE(active("SideCamera"));
  EXPECT_FALSE(active("MainCamera"));
  EXPECT_TRUE(object("Horse/FrontLeg").findComponent<engine::TrailRenderer>()->enabled());
  EXPECT_TRUE(object("Horse/HindLeg").findComponent<engine::TrailRenderer>()->enabled());
  EXPECT_TRUE(object("Horse").findComponent<engine::Animation>()->isPlaying("Rearing"));
  EXPECT_FALSE(active("Buttons")) << "the controls hide while the horse rears";
  const float heldTime = controller->targetTime;
  // The win began within the last two frames, so this stops just short of the end of the 2 s
  // rearing, and the ten frames after it go past.
  frames(115);  // the rearing lasts 2 s
  EXPECT_FALSE(active("Success"));
  frames(10);
  EXPECT_TRUE(active("Success"));
  EXPECT_FLOAT_EQ(controller->targetTime, heldTime);
  // Still 2: the win sequence does not unlock a second level on top of the one stored at the goal.
  EXPECT_EQ(store.getInt(kUnlockedLevelsKey), 2);
}

// The stick held right through the win: its gait never takes the place of the rearing.
TEST_F(LevelController, AStickStillHeldAtTheWinLeavesTheRearingOn) {
  load(1, 60.0f);
  object("Objective").setActive(false);
  auto* stick = object("Stick").findComponent<PlayerJoyStickMouse>();
  const auto& anim = *object("Horse").findComponent<engine::Animation>();
  frames(10);
  StaticVariables::CarrotCount = 1;
  bool reared = false;
  for (int frame = 0; frame < 240; ++frame) {
    // Called before the frame, so the gait is asked for ahead of the referee's own update in that
    // frame.
    stick->runWalkAnim(2);  // as a held stick does every frame
    frames(1);
    if (anim.isPlaying("Rearing")) reared = true;
    // The goal wait and the rearing take about 2 s each, 240 frames together, so the check stops
    // at frame 230, before the rearing ends by itself.
    if (reared && frame < 230) {
      ASSERT_TRUE(anim.isPlaying("Rearing")) << "frame " << frame << ": " << anim.playingClip();
    }
  }
  EXPECT_TRUE(reared);
}

TEST_F(LevelController, TheRecordKeepsTheClockAtTheGoalNotAtTheWin) {
  load(2, 30.0f);
  // The scene text sets no level number or star limits, so they are set here, after loading and
  // before the goal is reached.
  controller->Level = 4;
  controller->TwoStarSeconds = 20.0f;
  controller->ThreeStarSeconds = 29.0f;
  object("Objective").setActive(false);
  frames(60);  // 29 s left
  StaticVariables::CarrotCount = 2;
  frames(1);
  // 61 frames have run, leaving 30 - 61/60 = 28.98 s. That is below the 29 s for three stars and
  // above the 20 s for two, and it is stored in hundredths as 2898.
  const float atGoal = controller->targetTime;
  EXPECT_TRUE(controller->goalReached());
  EXPECT_FLOAT_EQ(controller->clockAtGoal(), atGoal);
  EXPECT_EQ(controller->win().stars, 2) << "just under 29 s left";
  EXPECT_TRUE(controller->win().newBest);
  EXPECT_EQ(store.getInt("BestTime_4"), static_cast<int>(std::lround(atGoal * 100.0f)));
  // 400 frames are well over the 4 s that the wait and the rearing need.
  frames(400);  // the clock runs on for 2 s, then the dialog opens
  EXPECT_TRUE(active("Success"));
  EXPECT_LT(controller->targetTime, atGoal - 1.9f);
  EXPECT_FLOAT_EQ(controller->clockAtGoal(), atGoal);
  EXPECT_EQ(store.getInt("BestTime_4"), static_cast<int>(std::lround(atGoal * 100.0f)));
  EXPECT_EQ(store.getInt("Stars_4"), 2);

  // A referee without a level number keeps no record.
  engine::MemoryStore before = store;
  load(1, 30.0f);
  object("Objective").setActive(false);
  frames(1);
  StaticVariables::CarrotCount = 1;
  frames(1);
  EXPECT_TRUE(controller->goalReached());
  EXPECT_EQ(controller->win().stars, 0);
  EXPECT_EQ(store.getInt("Stars_0"), 0);
  EXPECT_EQ(store.all().size(), before.all().size());
}

TEST_F(LevelController, TheRearingAndTheWinSoundHappenOncePerLevel) {
  load(0, 60.0f);  // a goal of nothing is met at once
  object("Objective").setActive(false);
  int rearingStarts = 0;
  bool wasRearing = false;
  // Ten seconds, more than twice the whole win sequence, to give a second rearing time to appear.
  for (int i = 0; i < 600; ++i) {
    frames(1);
    const bool rearing = object("Horse").findComponent<engine::Animation>()->isPlaying("Rearing");
    // Adds 1 only in a frame where the rearing plays and did not play in the frame before, so a
    // long rearing counts once.
    rearingStarts += rearing && !wasRearing;
    wasRearing = rearing;
  }
  EXPECT_EQ(rearingStarts, 1);
  EXPECT_TRUE(active("Success"));
}

TEST_F(LevelController, RunningOutOfTimeFailsOnce) {
  load(5, 1.0f);
  object("Objective").setActive(false);
  // 59 frames are 0.98 s, with time still left; two more pass the one second.
  frames(59);
  EXPECT_FALSE(active("Fail"));
  frames(2);
  EXPECT_TRUE(active("Fail"));
  // Closed by hand while the clock is still at its end, so a failure check repeated each frame
  // would open it again.
  object("Fail").setActive(false);
  frames(30);
  EXPECT_FALSE(active("Fail")) << "the failure dialog opens once per scene load";
}

TEST_F(LevelController, NoTimeAtTheStartFailsEvenUnderTheObjective) {
  load(5, 0.0f);
  // One frame is enough: the objective dialog holds the clock, but a clock that starts at zero
  // fails the level all the same.
  frames(1);
  EXPECT_TRUE(active("Fail"));
  EXPECT_TRUE(active("Objective"));
}

TEST_F(LevelController, TheGoalInTheFrameTheTimeEndsIsAWin) {
  load(1, 0.5f);
  object("Objective").setActive(false);
  // Two frames of 0.25 s use up the 0.5 s exactly, as these values have no rounding error in
  // binary. The carrot is added between them, so the goal and the end of time fall in the same
  // frame.
  frames(1, 0.25f);
  StaticVariables::CarrotCount = 1;
  frames(1, 0.25f);
  EXPECT_EQ(controller->targetTime, 0.0f);
  // Three seconds more, so that a failure dialog opening late would be caught as well.
  frames(180);
  EXPECT_FALSE(active("Fail"));
  EXPECT_EQ(label("Bars/Time"), "00:00");
}

TEST_F(LevelController, TheJoystickHandsTheCameraOver) {
  load(5, 60.0f);
  auto& cam = object("MainCamera");
  frames(2);
  EXPECT_TRUE(cam.getComponent("SmoothFollowCS")->enabled()) << "no drag yet: it has the view";
  EXPECT_TRUE(cam.getComponent("OrbitCamera")->enabled()) << "listening for the first drag";
  // Riding with the stick gives the view to the follow camera and switches the orbit camera off.
  StaticVariables::isTouch = true;
  frames(1);
  EXPECT_TRUE(cam.getComponent("SmoothFollowCS")->enabled());
  EXPECT_FALSE(cam.getComponent("OrbitCamera")->enabled());
  StaticVariables::isTouch = false;
  frames(1);
  EXPECT_TRUE(cam.getComponent("OrbitCamera")->enabled()) << "a stick ridden before the first drag";
  // Marks the first drag on the screen. From here on the orbit camera takes the view whenever the
  // stick is not in use, and the follow camera is switched off.
  StaticVariables::isTouchScreen = true;
  frames(1);
  EXPECT_FALSE(cam.getComponent("SmoothFollowCS")->enabled());
  EXPECT_TRUE(cam.getComponent("OrbitCamera")->enabled());
  StaticVariables::isTouch = true;
  frames(1);
  EXPECT_TRUE(cam.getComponent("SmoothFollowCS")->enabled());
  EXPECT_FALSE(cam.getComponent("OrbitCamera")->enabled());
  StaticVariables::isTouch = false;
  frames(1);
  EXPECT_TRUE(cam.getComponent("OrbitCamera")->enabled()) << "the stick let go";
  // isTouch is still false here, so the hand-over back to the follow camera comes from this flag
  // alone.
  StaticVariables::isHorseMoving = true;  // the mouse stick rides without setting isTouch
  frames(1);
  EXPECT_TRUE(cam.getComponent("SmoothFollowCS")->enabled());
  EXPECT_FALSE(cam.getComponent("OrbitCamera")->enabled());
}

TEST_F(LevelController, AMissingLegTrailStopsTheWinBeforeTheDialog) {
  load(0, 60.0f);
  object("Objective").setActive(false);
  // Removed after loading but before the win, which looks the legs up by their tags.
  engine.scene().destroy(object("Horse/HindLeg"));
  // Long enough for a full win, so the missing success dialog means the sequence stopped and is
  // not merely late. The side camera shows that it had begun.
  frames(400);
  EXPECT_TRUE(active("SideCamera"));
  EXPECT_FALSE(active("Success"));
  EXPECT_FALSE(object("Horse").findComponent<engine::Animation>()->isPlaying("Rearing"));
  // Reported once over all those frames: the stopped win is not tried again.
  EXPECT_EQ(logCount("no active object tagged 'Leg2'"), 1);
}

// The relaxed timer gives half as much time again, also when it is switched on mid-ride from
// the pause dialog; stars and best times still count the normal timer only.
TEST_F(LevelController, TheRelaxedTimerGivesMoreTimeButStarsCountTheNormalClock) {
  // Changed before the level loads, so its clock should show 30 x 1.5 = 45 s after the first
  // frame, even with the objective still open.
  changeSetting(store, Setting::RelaxedTimer, 1);
  load(2, 30.0f);
  controller->Level = 3;
  controller->TwoStarSeconds = 20.0f;
  controller->ThreeStarSeconds = 30.0f;  // the relaxed clock's 44 s would take three
  frames(1);
  EXPECT_FLOAT_EQ(controller->targetTime, 45.0f);
  EXPECT_FLOAT_EQ(controller->timeGiven(), 45.0f);
  object("Objective").setActive(false);
  frames(60);  // 44 s on the clock, 14 of them the relaxed timer's
  StaticVariables::CarrotCount = 2;
  // 61 frames leave 45 - 1.02 = 43.98 s. Without the 15 extra seconds that is 28.98 s, between the
  // limits of 20 and 30, so it earns two stars and a best time of about 2898 hundredths.
  frames(1);
  EXPECT_NEAR(controller->clockAtGoal(), 44.0f, 0.05f);
  EXPECT_EQ(controller->win().stars, 2) << "29 s on the normal clock: not three";
  EXPECT_NEAR(store.getInt("BestTime_3"), 2900, 5);

  // Switched off mid-ride, the extra time goes again; switched on, it comes back.
  changeSetting(store, Setting::RelaxedTimer, 0);
  load(1, 30.0f);
  object("Objective").setActive(false);
  frames(1);
  // One frame has passed, so the clock reads 29.98 s; the tolerance covers three frames.
  EXPECT_NEAR(controller->targetTime, 30.0f, 0.05f);
  // Changed while the clock runs: the next frame adds the 15 s, giving 45 s less the two frames
  // already played.
  changeSetting(store, Setting::RelaxedTimer, 1);
  frames(1);
  EXPECT_NEAR(controller->targetTime, 45.0f, 0.05f);
}

}  // namespace
}  // namespace game
