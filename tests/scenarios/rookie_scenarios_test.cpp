// The rookie autoplay, our stand-in for a new player, rides each level alone with either stick
// and several seeds: every level must be won on the first attempt with time to spare.
#include <fstream>

#include "game/state/static_variables.h"
#include "scenario_support.h"

namespace scenario {
namespace {

struct RookieCase {
  int level;
  bool touch;
  int seed;
};

std::string nameOf(const RookieCase& c) {
  return "Level" + std::to_string(c.level) + (c.touch ? "Touch" : "Mouse") + "Seed" +
         std::to_string(c.seed);
}

// The level's authored clock, from its scene file.
float authoredClock(int level) {
  std::ifstream in(std::string(HR_ASSET_DIR) + "/scenes/Level" + std::to_string(level) + ".json");
  const json scene = json::parse(in);
  for (const json& o : scene["objects"]) {
    for (const json& c : o.value("components", json::array())) {
      if (c["type"] == "MainScript") return c["targetTime"].get<float>();
    }
  }
  ADD_FAILURE() << "Level" << level << " has no level controller";
  return 0.0f;
}

class RookieRide : public ::testing::TestWithParam<RookieCase> {};

TEST_P(RookieRide, WinsTheLevelWithATenthOfTheClockLeft) {
  const RookieCase c = GetParam();
  const float clock = authoredClock(c.level);
  Workspace ws;
  // Started in the level, the autoplay quits after its first attempt; the bound is a safety net.
  std::vector<std::string> args = {
      "--scene",    "Level" + std::to_string(c.level),
      "--autoplay", "rookie",
      "--seed",     std::to_string(c.seed),
      "--ads",      "off",
      "--frames",   std::to_string(static_cast<int>((clock + 20) * 60))};
  if (c.touch) args.insert(args.end(), {"--platform", "android"});
  const Result r = ws.run(args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const AutoplayResult result = firstAutoplayResult(r.output);
  ASSERT_TRUE(result.found) << r.output;
  EXPECT_EQ(result.level, c.level);
  EXPECT_TRUE(result.won) << r.output;
  EXPECT_GE(result.secondsLeft, 0.1f * clock) << r.output;
}

std::vector<RookieCase> everyLevelStickAndSeed() {
  std::vector<RookieCase> cases;
  for (int level = 1; level <= game::kLevelCount; ++level) {
    for (bool touch : {false, true}) {
      for (int seed : {1, 2, 3}) cases.push_back({level, touch, seed});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, RookieRide, ::testing::ValuesIn(everyLevelStickAndSeed()),
                         [](const auto& info) { return nameOf(info.param); });

// The same seed rides the same way; another seed rides another way.
TEST(RookieSeed, RepeatsExactly) {
  Workspace ws;
  auto horseAfter = [&](const char* seed) {
    const Result r = ws.run({"--scene", "Level1", "--autoplay", "rookie", "--seed", seed, "--ads",
                             "off", "--frames", "600"});
    return *find(r.dumps.back(), "Horse");
  };
  const json one = horseAfter("1");
  EXPECT_EQ(horseAfter("1")["position"], one["position"]);
  EXPECT_NE(horseAfter("2")["position"], one["position"]);
}

}  // namespace
}  // namespace scenario
