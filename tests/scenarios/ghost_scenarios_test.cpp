// The ghost of the best ride: the first win of a level keeps its ride, the next try shows it
// as a translucent horse where that ride was at the same moment of the clock, a damaged file
// is set aside with one message, and the player's switch hides it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/state/ghost_file.h"
#include "scenario_support.h"

namespace scenario {
namespace {

// Frames of level 1 while the expert's ride is under way (its clock starts as the objective
// closes, about frame 60, and the last carrot falls near frame 410).
const std::vector<int> kDuringTheRide = {120, 180, 240, 300, 360};

// The ghost's clip is its sample's, up to a tenth of a second old: the ride is dumped that
// much before each moment too.
constexpr int kSampleFrames = 60 / game::kGhostSamplesPerSecond;

Result rideLevelOne(const Workspace& ws) {
  std::string at;
  for (int f : kDuringTheRide) {
    at += (at.empty() ? "" : ",") + std::to_string(f - kSampleFrames) + "," + std::to_string(f);
  }
  return ws.run(
      {"--scene", "Level1", "--autoplay", "--ads", "off", "--frames", "3000", "--dump-at", at});
}

std::string ghostPath(const Workspace& ws) {
  return ws.storeDir() + "/" + game::ghostFileName(1);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

float distance(const json& a, const json& b) {
  const float dx = a[0].get<float>() - b[0].get<float>();
  const float dz = a[2].get<float>() - b[2].get<float>();
  return std::hypot(dx, dz);
}

TEST(Ghost, TheSecondTryShowsTheBestRideWhereItWasAtTheSameMoment) {
  Workspace ws;
  const Result first = rideLevelOne(ws);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_TRUE(firstAutoplayResult(first.output).won) << first.output;
  for (int f : kDuringTheRide) EXPECT_FALSE(active(dumpAfter(first, f), "Ghost")) << f;
  const std::string kept = readBytes(ghostPath(ws));
  const auto ride = game::decodeGhost(kept);
  ASSERT_TRUE(ride) << ride.error();
  EXPECT_LT(kept.size(), 8u * 1024u) << "a few kilobytes";

  // The expert rides the same way again, so the ghost and the horse go side by side: at each
  // moment the ghost stands where the first ride's horse stood.
  const Result second = rideLevelOne(ws);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  float travelled = 0.0f;
  for (std::size_t i = 0; i < kDuringTheRide.size(); ++i) {
    const int f = kDuringTheRide[i];
    SCOPED_TRACE(f);
    const json& now = dumpAfter(second, f);
    ASSERT_TRUE(active(now, "Ghost"));
    const json& was = find(dumpAfter(first, f), "Horse")->at("position");
    EXPECT_LT(distance(find(now, "Ghost")->at("position"), was), 0.5f);
    if (i > 0) {
      travelled +=
          distance(was, find(dumpAfter(first, kDuringTheRide[i - 1]), "Horse")->at("position"));
    }
    const json clip = field(now, "Ghost", "Animation", "playingClip");
    EXPECT_TRUE(clip == field(dumpAfter(first, f), "Horse", "Animation", "playingClip") ||
                clip ==
                    field(dumpAfter(first, f - kSampleFrames), "Horse", "Animation", "playingClip"))
        << clip;
  }
  EXPECT_GT(travelled, 30.0f) << "the check saw the horse ride, not stand";
  EXPECT_EQ(readBytes(ghostPath(ws)), kept) << "a ride no faster keeps the best one";
}

TEST(Ghost, ADamagedFileIsSetAsideWithOneMessageAndTheNextWinKeepsANewOne) {
  Workspace ws;
  std::filesystem::create_directories(ws.storeDir());
  std::ofstream(ghostPath(ws), std::ios::binary) << "HRGH but not much of a ride";
  const Result r = rideLevelOne(ws);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(active(dumpAfter(r, kDuringTheRide[0]), "Ghost"));
  std::size_t messages = 0;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    messages += line.find("ghost_level_1.bin") != std::string::npos;
  }
  EXPECT_EQ(messages, 1u) << r.output;
  EXPECT_EQ(readBytes(ghostPath(ws) + ".corrupt-1"), "HRGH but not much of a ride");
  EXPECT_TRUE(game::decodeGhost(readBytes(ghostPath(ws)))) << "the win kept its own ride";
}

TEST(Ghost, TheSwitchHidesTheGhostAndTheBestRideIsStillKept) {
  Workspace ws;
  ASSERT_EQ(rideLevelOne(ws).exitCode, 0);
  const std::string best = readBytes(ghostPath(ws));
  ASSERT_TRUE(game::decodeGhost(best));
  std::ofstream(ws.storeDir() + "/progress.json") << R"({"Ghost": 0})";  // switched off
  const Result r = rideLevelOne(ws);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (int f : kDuringTheRide) EXPECT_FALSE(active(dumpAfter(r, f), "Ghost")) << f;
  EXPECT_EQ(readBytes(ghostPath(ws)), best) << "a hidden ghost is still kept";
}

}  // namespace
}  // namespace scenario
