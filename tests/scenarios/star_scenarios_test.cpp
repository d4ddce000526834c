// Stars and best times: a won level stores its stars and its time left, the level-complete
// dialog lights the stars earned, a slower win keeps the best, and level selection shows them.
#include <filesystem>
#include <fstream>

#include "scenario_support.h"

namespace scenario {
namespace {

void writeStore(const Workspace& ws, const json& values) {
  std::filesystem::create_directories(ws.storeDir());
  std::ofstream(ws.storeDir() + "/progress.json") << values.dump();
}

// Started in level 1 the expert autoplay wins one attempt and quits on the level-complete
// dialog; the bound is a safety net.
Result winLevelOne(const Workspace& ws) {
  return ws.run({"--scene", "Level1", "--autoplay", "--ads", "off", "--frames", "3000"});
}

float secondsLeft(const Result& r) {
  const AutoplayResult result = firstAutoplayResult(r.output);
  return result.found && result.level == 1 && result.won ? result.secondsLeft : -1.0f;
}

int litStars(const json& dump) {
  int lit = 0;
  for (int n = 1; n <= 3; ++n) {
    const std::string star = "LevelComplete/Stars/Star" + std::to_string(n);
    EXPECT_NE(active(dump, star + "/Gold"), active(dump, star + "/Empty")) << star;
    lit += active(dump, star + "/Gold");
  }
  return lit;
}

TEST(Stars, AWinStoresItsStarsAndASlowerOneKeepsTheBest) {
  Workspace ws;
  const Result first = winLevelOne(ws);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const float left = secondsLeft(first);
  ASSERT_GT(left, 0.0f) << first.output;
  const json& done = first.dumps.back();
  ASSERT_TRUE(active(done, "LevelComplete"));
  const json& store = done["store"];
  // The expert's perfect ride takes all three stars; the best is its clock at the last carrot.
  EXPECT_EQ(store["Stars_1"], 3);
  EXPECT_NEAR(store["BestTime_1"].get<int>(), left * 100.0f, 5.0f);
  EXPECT_EQ(litStars(done), 3);
  EXPECT_EQ(field(done, "LevelComplete/Message", "TextLabel", "text")
                .get<std::string>()
                .rfind("New best!", 0),
            0u);

  // A best of 29 s (more than the level's clock can leave) stays; this win is no new best,
  // and the stars stored before are kept whatever this ride earns.
  Workspace again;
  writeStore(again, {{"UnlockedLevels", 3}, {"Stars_1", 2}, {"BestTime_1", 2900}});
  const Result second = winLevelOne(again);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const json& later = second.dumps.back();
  EXPECT_EQ(later["store"]["BestTime_1"], 2900);
  EXPECT_EQ(later["store"]["Stars_1"], 3) << "more stars than stored are kept";
  EXPECT_EQ(later["store"]["UnlockedLevels"], 3);
  EXPECT_EQ(field(later, "LevelComplete/Message", "TextLabel", "text"), "You found the carrots!");
}

TEST(Stars, LevelSelectionShowsTheStarsOfOpenLevels) {
  Workspace ws;
  // The way in from launch, as the screens need the ad manager that the loading scene starts.
  auto button = [&](const std::string& scene, const std::string& path) {
    return pixelOf(ws.run({"--scene", scene, "--frames", "1", "--ads", "off"}).dumps.at(0), path);
  };
  json events = json::array();
  addTap(events, 120, button("MainMenuScene", "Play"), false);
  addTap(events, 180, button("HorseSelection", "Select"), false);
  addTap(events, 240, button("ModeSelection", "Challenge"), false);
  ws.writeScript("menus.json", events);
  // A damaged count reads as three; a locked level shows no stars.
  writeStore(ws, {{"UnlockedLevels", 2}, {"Stars_1", 2}, {"Stars_2", 7}, {"Stars_3", 3}});
  const Result r = ws.run({"--input", ws.path("menus.json"), "--frames", "300", "--ads", "off"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json& d = r.dumps.back();
  ASSERT_EQ(d["scene"], "LevelSelection");
  const bool one[] = {true, true, false};
  for (int n = 1; n <= 3; ++n) {
    const std::string star = "TileStars/Level1/Star" + std::to_string(n);
    EXPECT_EQ(active(d, star + "/Gold"), one[n - 1]) << star;
    EXPECT_EQ(active(d, star + "/Empty"), !one[n - 1]) << star;
    EXPECT_TRUE(active(d, "TileStars/Level2/Star" + std::to_string(n) + "/Gold"));
  }
  EXPECT_FALSE(active(d, "TileStars/Level3"));
}

}  // namespace
}  // namespace scenario
