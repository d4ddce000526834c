// The world has an edge the horse cannot ride over: in every riding scene, a gallop held for a
// minute of game time, after a turn to one of several headings, keeps the horse on the ground.
// The run steps at 1/30 s to stay quick; the mouse stick drives it, as on a computer.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/state/static_variables.h"
#include "scenario_support.h"

namespace scenario {
namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr int kGallopFrames = 60 * 30;
constexpr int kTurnPixels = 60;  // past the knob's reach: a full push

struct Ride {
  std::string scene;
  int turnFrames;  // a full push to the right before galloping ahead; negative turns left
};

std::ostream& operator<<(std::ostream& out, const Ride& r) {
  return out << r.scene << "_" << r.turnFrames;
}

class GallopToTheEdge : public ::testing::TestWithParam<Ride> {};

TEST_P(GallopToTheEdge, NeverLeavesTheGround) {
  const Ride& ride = GetParam();
  Workspace ws;
  Result first = ws.run({"--scene", ride.scene, "--frames", "1", "--ads", "off"});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const json& layout = first.dumps.at(0);
  const auto knob = screenImagePixel(layout, "Buttons/Controls/MouseKnob");
  json events = json::array();
  int frame = 5;
  if (find(layout, "Objective/OK")) {
    addTap(events, frame, pixelOf(layout, "Objective/OK"), false);
    frame += 5;
  }
  events.push_back({{"frame", frame}, {"mouse", "down"}, {"x", knob.first}, {"y", knob.second}});
  const float side = ride.turnFrames > 0 ? kTurnPixels : -kTurnPixels;
  for (int i = 0; i < std::abs(ride.turnFrames); ++i) {
    events.push_back(
        {{"frame", ++frame}, {"mouse", "move"}, {"x", knob.first + side}, {"y", knob.second}});
  }
  events.push_back(
      {{"frame", ++frame}, {"mouse", "move"}, {"x", knob.first}, {"y", knob.second + kTurnPixels}});
  ws.writeScript("gallop.json", events);
  const int last = frame + kGallopFrames;
  std::string dumpAt;
  // A dump every five seconds: a horse that left the ground cannot climb back, and the rescue
  // that would lift it logs a line; dumping the whole world oftener only slows the suite.
  for (int f = frame; f <= last; f += 150) {
    dumpAt += (dumpAt.empty() ? "" : ",") + std::to_string(f);
  }
  Result r = ws.run({"--scene", ride.scene, "--input", ws.path("gallop.json"), "--ads", "off",
                     "--fixed-dt", std::to_string(kStep), "--frames", std::to_string(last + 1),
                     "--dump-at", dumpAt});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  float lowest = 1e9f, farthest = 0.0f;
  const json& start = (*find(r.dumps.at(0), "Horse"))["position"];
  for (const json& d : r.dumps) {
    const json& p = (*find(d, "Horse"))["position"];
    lowest = std::min(lowest, p[1].get<float>());
    farthest = std::max(farthest, std::hypot(p[0].get<float>() - start[0].get<float>(),
                                             p[2].get<float>() - start[2].get<float>()));
  }
  EXPECT_GT(lowest, -1.0f) << "the horse went below the ground";
  EXPECT_GT(farthest, 20.0f) << "the horse did not gallop";
  EXPECT_EQ(r.output.find("fell off the world"), std::string::npos) << r.output;
}

std::vector<Ride> rides() {
  std::vector<Ride> out;
  std::vector<std::string> scenes = {"FreeModeScene"};
  for (int n = 1; n <= game::kLevelCount; ++n) scenes.push_back("Level" + std::to_string(n));
  for (const std::string& scene : scenes) {
    for (int turn : {0, 17, -33}) out.push_back({scene, turn});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, GallopToTheEdge, ::testing::ValuesIn(rides()),
                         [](const auto& info) {
                           std::ostringstream name;
                           name << info.param;
                           std::string s = name.str();
                           for (char& c : s) c = c == '-' ? 'm' : c;
                           return s;
                         });

}  // namespace
}  // namespace scenario
