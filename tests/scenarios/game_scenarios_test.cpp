// Whole-game scenarios: the executable runs headless and is played through input scripts
// (taps, drags, keys by frame), as a player would; the checks read its state dumps.
#include <algorithm>
#include <filesystem>
#include <map>

#include "game/state/static_variables.h"
#include "scenario_support.h"

namespace scenario {
namespace {

// Where each screen's buttons are, read from a first frame of that scene.
class Screens {
 public:
  // Nothing runs here: each scene is launched the first time a button or knob in it is asked for.
  // The workspace is held by reference, so it must outlive this object.
  explicit Screens(const Workspace& ws) : ws_(ws) {}
  // The scene's first frame.
  const json& layout(const std::string& scene) {
    auto it = layouts_.find(scene);
    // One launch per scene, however many buttons are looked up in it. A run that leaves no dump
    // makes at(0) throw here, before any script is written with wrong positions.
    if (it == layouts_.end()) {
      Result r = ws_.run({"--scene", scene, "--frames", "1", "--ads", "off"});
      it = layouts_.emplace(scene, r.dumps.at(0)).first;
    }
    // Adding to a std::map does not move its other entries, so a layout handed out earlier stays
    // valid while further scenes are looked up.
    return it->second;
  }
  std::pair<float, float> button(const std::string& scene, const std::string& path) {
    return pixelOf(layout(scene), path);
  }
  std::pair<float, float> knob(const std::string& scene, const std::string& path) {
    // Called only for its side effect: it fills layouts_ for this scene, without which the at()
    // below would throw. The position it returns is dropped.
    button(scene, "HudCamera");
    return screenImagePixel(layouts_.at(scene), path);
  }

 private:
  const Workspace& ws_;
  std::map<std::string, json> layouts_;
};

// Frames of the way from launch into Level1: the loading screen hands over at 1.5 s.
struct Route {
  // With these defaults the taps fall at 120 (Play), 170 and 190 (Forward twice), 210 (Select),
  // 270 (Challenge), 330 (Level1) and 380 (OK). Three of the fields are tapped 20 frames before
  // their own number. The hand-over at 1.5 s is frame 90, so the first tap has 30 frames to spare.
  int mainMenu = 120, horses = 170, modes = 230, levels = 290, level = 350, ok = 380;
};

// Launch, menus (horse 3), challenge, level 1, objective closed. Returns the last tap's frame.
int toLevel1(json& events, Screens& screens, bool touch, const Route& at = {}) {
  addTap(events, at.mainMenu, screens.button("MainMenuScene", "Play"), touch);
  addTap(events, at.horses, screens.button("HorseSelection", "Forward"), touch);
  // The second step forward, from the second horse to the third; the coat check in the first test
  // depends on there being exactly two.
  addTap(events, at.horses + 20, screens.button("HorseSelection", "Forward"), touch);
  addTap(events, at.modes - 20, screens.button("HorseSelection", "Select"), touch);
  addTap(events, at.levels - 20, screens.button("ModeSelection", "Challenge"), touch);
  addTap(events, at.level - 20, screens.button("LevelSelection", "BrightButtons/Level1"), touch);
  addTap(events, at.ok, screens.button("Level1", "Objective/OK"), touch);
  // Callers time everything in the level from this frame, 380 by default, so a changed route moves
  // their later taps and dumps along with it.
  return at.ok;
}

bool soundPlaying(const json& dump, const std::string& clip) {
  for (const json& s : dump["sounds"]) {
    if (s["clip"] == clip) return true;
  }
  return false;
}

TEST(GameScenario, FromLaunchThroughTheMenusIntoLevelOne) {
  Workspace ws;
  Screens screens(ws);
  json events = json::array();
  toLevel1(events, screens, false);
  // The sound button on the main menu, twice: off, then on again.
  addTap(events, 100, screens.button("MainMenuScene", "Sound"), false);
  // Both sound taps and the locked level's tap are appended after the route's later ones: events
  // carry their own frame and need not be added in frame order. The dumps at 101 and 111 each look
  // one frame after a tap.
  addTap(events, 110, screens.button("MainMenuScene", "Sound"), false);
  // A locked level's button does nothing.
  addTap(events, 310, screens.button("LevelSelection", "BrightButtons/Level2"), false);
  ws.writeScript("menus.json", events);
  Result r = ws.run({"--input", ws.path("menus.json"), "--frames", "400", "--ads", "off",
                     "--dump-at", dumpFrames({80, 95, 101, 111, 180, 280, 320, 399})});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // Frame 80 lies before the hand-over at frame 90 and frame 95 just after it, so the two dumps
  // bracket the 1.5 s.
  EXPECT_EQ(dumpAfter(r, 80)["scene"], "Loading");
  const json& menu = dumpAfter(r, 95);
  EXPECT_EQ(menu["scene"], "MainMenuScene") << "the loading screen hands over after 1.5 s";
  EXPECT_TRUE(soundPlaying(menu, "music"));
  const json& muted = dumpAfter(r, 101);
  EXPECT_FALSE(soundPlaying(muted, "music"));
  EXPECT_EQ(field(muted, "Sound", "SpriteRenderer", "spriteName"), "SoundOff");
  const json& unmuted = dumpAfter(r, 111);
  EXPECT_TRUE(soundPlaying(unmuted, "music"));
  EXPECT_EQ(field(unmuted, "Sound", "SpriteRenderer", "spriteName"), "Sound");

  const json& horses = dumpAfter(r, 180);
  EXPECT_EQ(horses["scene"], "HorseSelection");
  const json& levels = dumpAfter(r, 280);
  EXPECT_EQ(levels["scene"], "LevelSelection");
  EXPECT_EQ(levels["store"]["UnlockedLevels"], 1) << "the first visit opens level 1";
  EXPECT_FALSE(active(levels, "DarkButtons/Locked1"));
  EXPECT_TRUE(active(levels, "DarkButtons/Locked2"));
  // The locked level's button keeps a collider as large as the open one's, so the tap at 310 is
  // aimed at a full-sized button and is not ignored for want of an area to hit.
  EXPECT_EQ(field(levels, "BrightButtons/Level2", "BoxCollider", "size"),
            field(levels, "BrightButtons/Level1", "BoxCollider", "size"));
  // Ten frames after the tap on level 2 and ten before the tap on level 1 at 330, so only the
  // locked button could have changed the scene by now.
  EXPECT_EQ(dumpAfter(r, 320)["scene"], "LevelSelection") << "level 2 is locked";

  const json& level = dumpAfter(r, 399);
  EXPECT_EQ(level["scene"], "Level1");
  EXPECT_EQ(level["store"]["SelectedLevel"], 1);
  EXPECT_EQ(field(level, "Horse/Body", "SkinnedMeshRenderer", "mainTexture"), "ponyTexture_03")
      << "the third horse wears the third coat";
  EXPECT_FALSE(active(level, "Objective"));
  EXPECT_TRUE(active(level, "Buttons"));
}

// The autoplay rider records a win on level 1; replaying the recording alone wins again.
class RecordedRide : public ::testing::TestWithParam<bool> {};

// Two runs: the first lets the autoplay rider win and records its input, the second plays that
// input back without autoplay. The checks on the ride itself read the second run's dumps.
TEST_P(RecordedRide, WinsLevelOneStoresTheUnlockAndPlaysTheWin) {
  const bool touch = GetParam();
  Workspace ws;
  std::vector<std::string> platform;
  if (touch) platform = {"--platform", "android"};
  // Appends the platform to both runs, so a ride recorded with the touch stick is also replayed
  // with it.
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), platform.begin(), platform.end());
    return args;
  };
  Result recorded = ws.run(
      with({"--autoplay", "--ads", "off", "--frames", "2700", "--record", ws.path("ride.json")}));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  ASSERT_NE(recorded.output.find("autoplay: Level1 won"), std::string::npos) << recorded.output;
  // The recorded win has already stored its unlock. Without clearing the store the replay would
  // start with level 2 open, and the unlock checks below could pass without a win.
  std::filesystem::remove_all(ws.storeDir());

  std::string dumpAt;
  // A dump every 10 frames from 300 to 2690. An event is seen up to 9 frames late, so the time
  // between two events is off by less than 10 frames, about 0.17 s, which the 0.3 s tolerances
  // below cover.
  for (int f = 300; f < 2700; f += 10) dumpAt += (dumpAt.empty() ? "" : ",") + std::to_string(f);
  Result r = ws.run(with(
      {"--input", ws.path("ride.json"), "--ads", "off", "--frames", "2700", "--dump-at", dumpAt}));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // -1 means not seen yet; each is set once, by the first dump that shows its event.
  int goal = -1, win = -1, rearing = -1, complete = -1;
  bool sawLevelTwoOpen = false;
  for (const json& d : r.dumps) {
    // The way into the level passes through level selection too; requiring complete > 0 counts
    // only a visit after the win dialog.
    if (d["scene"] == "LevelSelection" && complete > 0) {
      sawLevelTwoOpen = sawLevelTwoOpen || !active(d, "DarkButtons/Locked2");
    }
    // The fields read below belong to objects of Level1, so dumps of other scenes are left out.
    if (d["scene"] != "Level1") continue;
    const int f = d["frame"].get<int>();
    if (goal < 0 && field(d, "Bars/CarrotPlate/Text", "TextLabel", "text") == "5/5") {
      goal = f;
      EXPECT_EQ(d["store"]["UnlockedLevels"], 2) << "stored in the frame of the goal";
    }
    if (win < 0 && active(d, "Horse/SideCamera")) {
      win = f;
      EXPECT_TRUE(enabled(d, "Horse/FrontLegTrail", "TrailRenderer"));
      EXPECT_TRUE(enabled(d, "Horse/HindLegTrail", "TrailRenderer"));
    }
    if (rearing < 0 && field(d, "Horse", "Animation", "playingClip") == "Rearing") rearing = f;
    if (complete < 0 && active(d, "LevelComplete")) {
      complete = f;
      EXPECT_FALSE(active(d, "MainCamera")) << "the side camera shows the win";
    }
  }
  ASSERT_GT(goal, 0) << "all five carrots collected";
  ASSERT_GT(complete, 0);
  // A win that was never seen leaves -1 here, which makes the difference negative and fails the
  // check. With the goal at frame 1000, the win is expected near 1120 and the dialog near 1240.
  EXPECT_NEAR((win - goal) / 60.0, 2.0, 0.3) << "the win starts 2 s after the goal";
  EXPECT_GE(rearing, win);
  EXPECT_NEAR((complete - goal) / 60.0, 4.0, 0.3) << "the dialog 2 s plus the 2 s rearing later";
  EXPECT_TRUE(sawLevelTwoOpen) << "back on level selection, level 2 is open";
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, RecordedRide, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

TEST(GameScenario, PauseHoldsTheClockAndHidesTheControlsThenTheTimeRunsOut) {
  Workspace ws;
  Screens screens(ws);
  json events = json::array();
  const int ok = toLevel1(events, screens, false);
  addTap(events, ok + 60, screens.button("Level1", "Buttons/PauseButton"), false);
  addTap(events, ok + 300, screens.button("Level1", "PauseDialog/NotNow"), false);
  // The clock runs out its authored time after OK, plus the 240 paused frames.
  const float clock =
      field(screens.layout("Level1"), "GameController", "MainScript", "targetTime").get<float>();
  // The pause tap at ok + 60 and the resume tap at ok + 300 give the 240 frames. A clock of 60 s,
  // for example, would run out at 380 + 240 + 3600 = 4220.
  const int out = ok + 240 + static_cast<int>(clock * 60.0f);
  addTap(events, out + 100, screens.button("Level1", "LevelFailed/Retry"), false);
  ws.writeScript("pause.json", events);
  // Two frames after the pause tap. The dumps at p + 10 and p + 200 both fall inside the pause,
  // 190 frames apart, so a clock still running would differ by about 3 s between them.
  const int p = ok + 62;
  Result r =
      ws.run({"--input", ws.path("pause.json"), "--ads", "off", "--frames",
              std::to_string(out + 200), "--dump-at",
              dumpFrames({p + 10, p + 200, ok + 302, ok + 400, out - 10, out + 10, out + 130})});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json& paused = dumpAfter(r, p + 10);
  const json& stillPaused = dumpAfter(r, p + 200);
  EXPECT_TRUE(active(paused, "PauseDialog"));
  EXPECT_EQ(field(paused, "GameController", "MainScript", "targetTime"),
            field(stillPaused, "GameController", "MainScript", "targetTime"));
  EXPECT_FALSE(active(stillPaused, "Buttons/JumpButton"));
  EXPECT_FALSE(active(stillPaused, "Bars"));
  const json& resumed = dumpAfter(r, ok + 400);
  EXPECT_FALSE(active(resumed, "PauseDialog"));
  EXPECT_TRUE(active(resumed, "Buttons/JumpButton"));
  EXPECT_LT(field(resumed, "GameController", "MainScript", "targetTime").get<float>(),
            field(stillPaused, "GameController", "MainScript", "targetTime").get<float>());

  // Ten frames on either side of the computed moment: a pause that failed to hold the clock would
  // bring the dialog 240 frames early and fail here.
  EXPECT_FALSE(active(dumpAfter(r, out - 10), "LevelFailed")) << "not before the clock is out";
  const json& failed = dumpAfter(r, out + 10);
  EXPECT_TRUE(active(failed, "LevelFailed"));
  EXPECT_EQ(field(failed, "GameController", "MainScript", "oneLevelFailed"), true);
  // Thirty frames after the Retry tap; the objective being up again shows a new start of the
  // level, not the old one continued.
  const json& retried = dumpAfter(r, out + 130);
  EXPECT_EQ(retried["scene"], "Level1");
  EXPECT_FALSE(active(retried, "LevelFailed")) << "retry loads the level afresh";
  EXPECT_TRUE(active(retried, "Objective"));
}

TEST(GameScenario, ThePauseDialogLeadsBackToTheMainMenu) {
  Workspace ws;
  Screens screens(ws);
  json events = json::array();
  const int ok = toLevel1(events, screens, false);
  addTap(events, ok + 60, screens.button("Level1", "Buttons/PauseButton"), false);
  addTap(events, ok + 120, screens.button("Level1", "PauseDialog/MainMenu"), false);
  ws.writeScript("quit.json", events);
  Result r = ws.run(
      {"--input", ws.path("quit.json"), "--ads", "off", "--frames", std::to_string(ok + 160)});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // No dump frames are asked for, so the last dump is the state at the end of the run, 40 frames
  // after the MainMenu tap.
  EXPECT_EQ(r.dumps.back()["scene"], "MainMenuScene");
  EXPECT_EQ(r.dumps.back()["store"]["UnlockedLevels"], 1) << "quitting changes no progress";
}

TEST(GameScenario, OnlyARiddenHorseJumps) {
  Workspace ws;
  Screens screens(ws);
  json events = json::array();
  const int ok = toLevel1(events, screens, false);
  addKey(events, ok + 30, "space");  // standing: nothing
  const auto knob = screens.knob("Level1", "Buttons/Controls/MouseKnob");
  events.push_back({{"frame", ok + 60},
                    {"mouse_drag",
                     {{"from", {knob.first, knob.second}},
                      {"to", {knob.first, knob.second + 60}},
                      {"frames", 10},
                      {"hold", 120}}}});
  // The stick is pushed up from ok + 60 over 10 frames and held for 120 more, so this key falls
  // mid-ride. Both dumps look two frames after their key press, which leaves riding as the
  // difference between them.
  addKey(events, ok + 120, "space");
  ws.writeScript("jump.json", events);
  Result r = ws.run({"--input", ws.path("jump.json"), "--ads", "off", "--frames",
                     std::to_string(ok + 200), "--dump-at", dumpFrames({ok + 32, ok + 122})});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(field(dumpAfter(r, ok + 32), "Horse", "Animation", "playingClip"), "Jump");
  const json& jumping = dumpAfter(r, ok + 122);
  EXPECT_EQ(field(jumping, "Horse", "Animation", "playingClip"), "Jump");
}

// The demo on a computer (the mouse joystick) and on a phone (the touch joystick), on a
// slow phone, at sixty frames a second and on a fast screen: the ride must not depend on
// the frame rate.
struct DemoCase {
  bool touch;
  int fps;
  // GoogleTest finds this by argument-dependent lookup and names the case in its messages with it,
  // instead of printing the raw bytes of the struct.
  friend void PrintTo(const DemoCase& c, std::ostream* out) {
    *out << (c.touch ? "touch" : "mouse") << " at " << c.fps << " fps";
  }
};

class AutoplayDemo : public ::testing::TestWithParam<DemoCase> {};

TEST_P(AutoplayDemo, WinsEveryLevelInOrder) {
  const DemoCase c = GetParam();
  Workspace ws;
  // Frames and step scale together, so every case gets 1500 s of game time: 45000 frames at 30
  // fps, 180000 at 120.
  std::vector<std::string> args = {"--autoplay", "--frames", std::to_string(1500 * c.fps),
                                   "--fixed-dt", std::to_string(1.0 / c.fps)};
  if (c.touch) args.insert(args.end(), {"--platform", "android"});
  Result r = ws.run(args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_FALSE(r.dumps.empty());
  // Winning a level opens the next one, but the last has none after it, so the stored number ends
  // at the level count and not one above.
  EXPECT_EQ(r.dumps.back()["store"]["UnlockedLevels"], game::kLevelCount);
  std::size_t at = 0;
  for (int n = 1; n <= game::kLevelCount; ++n) {
    // Each search starts from the previous level's match, so a win reported out of order is not
    // found. The word after the number keeps Level1 from matching a Level10.
    at = r.output.find("autoplay: Level" + std::to_string(n) + " won", at);
    ASSERT_NE(at, std::string::npos) << "level " << n << " won, in order:\n" << r.output;
  }
  EXPECT_EQ(r.output.find("lost"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("all " + std::to_string(game::kLevelCount) + " levels won"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SticksAndFrameRates, AutoplayDemo,
                         // Each rate once and both sticks at sixty, to keep the suite quick;
                         // tools/ride-levels.py rides every pair.
                         ::testing::Values(DemoCase{false, 30}, DemoCase{false, 60},
                                           DemoCase{true, 60}, DemoCase{true, 120}),
                         [](const auto& info) {
                           // GoogleTest needs a unique name of letters, digits and underscores for
                           // each case, hence TouchAt120Fps and not the spaced text of PrintTo.
                           return std::string(info.param.touch ? "Touch" : "Mouse") + "At" +
                                  std::to_string(info.param.fps) + "Fps";
                         });

}  // namespace
}  // namespace scenario
