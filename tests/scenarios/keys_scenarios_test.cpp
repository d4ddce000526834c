// The game by keys only: the menus walked from the main menu into level 1, and level 1 won by
// the keyboard rider, whose recording (keys and nothing else) wins again when replayed alone.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenario_support.h"

namespace scenario {
namespace {

constexpr int kFirstKey = 200;  // the loading screen has handed over to the main menu
constexpr int kKeyEvery = 90;   // frames: each screen has loaded before the next key

struct Step {
  const char* key;
  const char* scene;  // after the key
  const char* focus;  // the focused button after the key, "" while the focus is hidden
};

// The first key on a screen shows the focus (on its main choice); the next ones move or press.
const Step kMenusToLevelOne[] = {
    {"enter", "MainMenuScene", "Play"},
    {"space", "HorseSelection", ""},
    {"down", "HorseSelection", "Select"},
    {"tab", "HorseSelection", "Back"},
    {"tab", "HorseSelection", "Forward"},
    {"left", "HorseSelection", "Select"},
    {"enter", "ModeSelection", ""},
    {"up", "ModeSelection", "Challenge"},
    {"left", "ModeSelection", "FreeMode"},
    {"right", "ModeSelection", "Challenge"},
    {"enter", "LevelSelection", ""},
    {"right", "LevelSelection", "BrightButtons/Level1"},  // the locked levels are passed over
    {"enter", "Level1", ""},
};

TEST(KeysOnly, WalkTheMenusFromTheMainMenuIntoLevelOne) {
  Workspace ws;
  json events = json::array();
  std::string dumpAt;
  int frame = kFirstKey;
  for (const Step& s : kMenusToLevelOne) {
    addKey(events, frame, s.key);
    dumpAt += (dumpAt.empty() ? "" : ",") + std::to_string(frame + 1);
    frame += kKeyEvery;
  }
  // Level 1 opens on its objective: its one button takes Enter at once, and the ride begins.
  addKey(events, frame, "enter");
  const int riding = frame + 30;
  dumpAt += "," + std::to_string(frame - 1) + "," + std::to_string(riding);
  ws.writeScript("menus.json", events);
  const Result r = ws.run({"--ads", "off", "--input", ws.path("menus.json"), "--frames",
                           std::to_string(riding + 1), "--dump-at", dumpAt});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  frame = kFirstKey;
  for (const Step& s : kMenusToLevelOne) {
    const json& d = dumpAfter(r, frame + 1);
    EXPECT_EQ(d["scene"], s.scene) << "after " << s.key << " at frame " << frame;
    EXPECT_EQ(d["focus"], s.focus) << "after " << s.key << " at frame " << frame;
    frame += kKeyEvery;
  }
  EXPECT_TRUE(active(dumpAfter(r, frame - 1), "Objective"));
  const json& ride = dumpAfter(r, riding);
  EXPECT_EQ(ride["scene"], "Level1");
  EXPECT_FALSE(active(ride, "Objective"));
  EXPECT_TRUE(active(ride, "Buttons"));
  EXPECT_EQ(ride["focus"], "") << "while the stick shows, the arrows ride";
}

// Whether a recording holds only key presses and releases, and which keys.
std::vector<std::string> keysOf(const json& events, bool& onlyKeys) {
  std::vector<std::string> names;
  onlyKeys = true;
  for (const json& e : events) {
    if (!e.contains("key")) onlyKeys = false;
    const std::string name = e.value("name", "");
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

TEST(KeysOnly, LevelOneIsWonByKeysWithAJumpAndAPause) {
  Workspace ws;
  const Result rider = ws.run({"--scene", "Level1", "--ads", "off", "--autoplay", "keys",
                               "--frames", "6000", "--record", ws.path("keys.json")});
  ASSERT_EQ(rider.exitCode, 0) << rider.output;
  const AutoplayResult result = firstAutoplayResult(rider.output);
  ASSERT_TRUE(result.found) << rider.output;
  EXPECT_TRUE(result.won) << rider.output;

  const json recording = json::parse(std::ifstream(ws.path("keys.json")))["events"];
  bool onlyKeys = false;
  const std::vector<std::string> keys = keysOf(recording, onlyKeys);
  EXPECT_TRUE(onlyKeys) << "no touch, mouse or pad event: " << recording.dump();
  for (const char* needed : {"up", "space", "escape", "enter"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), needed), keys.end()) << needed;
  }
  EXPECT_TRUE(std::find(keys.begin(), keys.end(), "left") != keys.end() ||
              std::find(keys.begin(), keys.end(), "right") != keys.end())
      << "it turns";

  // Replayed alone the keys win again, and the clock stands still while paused.
  int pausedAt = -1;
  for (const json& e : recording) {
    if (e["name"] == "escape" && e["key"] == "down") {
      pausedAt = e["frame"].get<int>();
      break;
    }
  }
  ASSERT_GT(pausedAt, 0);
  const int lastFrame = recording.back()["frame"].get<int>();
  std::filesystem::remove_all(ws.storeDir());
  const Result replay = ws.run({"--scene", "Level1", "--ads", "off", "--input",
                                ws.path("keys.json"), "--frames", std::to_string(lastFrame + 1),
                                "--dump-at", dumpFrames({pausedAt + 1, pausedAt + 20, lastFrame})});
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  const json& paused = dumpAfter(replay, pausedAt + 1);
  const json& stillPaused = dumpAfter(replay, pausedAt + 20);
  EXPECT_TRUE(active(paused, "PauseDialog"));
  EXPECT_EQ(field(paused, "GameController", "MainScript", "targetTime"),
            field(stillPaused, "GameController", "MainScript", "targetTime"));
  const json& end = dumpAfter(replay, lastFrame);
  EXPECT_TRUE(active(end, "LevelComplete"));
  EXPECT_GE(end["store"].value("Stars_1", 0), 1);
}

}  // namespace
}  // namespace scenario
