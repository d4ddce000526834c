// The riding stick in the whole game: in free mode a finger (on a phone) or the mouse holds
// the knob still at an offset from its rest place, and the horse's way is read from dumps.
#include <cmath>
#include <string>
#include <vector>

#include "scenario_support.h"

namespace scenario {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Stick {
  const char* name;
  bool touch;  // the phone's touch stick, else the computer's mouse stick
};
const Stick kSticks[] = {{"mouse", false}, {"touch", true}};

// The horse's heading in degrees from a dump's rotation (x, y, z Euler degrees), which may
// come as a half turn about x and z with y mirrored.
double heading(const json& horse) {
  const json& r = horse["rotation"];
  const double y = r[1].get<double>();
  return std::abs(r[0].get<double>()) > 90.0 ? 180.0 - y : y;
}

// The knob's rest place in pixels, read once per stick from a first frame of free mode.
std::pair<float, float> knobRest(const Workspace& ws, const Stick& stick) {
  static std::pair<float, float> found[2] = {{-1.0f, -1.0f}, {-1.0f, -1.0f}};
  std::pair<float, float>& rest = found[stick.touch ? 1 : 0];
  if (rest.first < 0.0f) {
    std::vector<std::string> args = {"--scene", "FreeModeScene", "--ads", "off", "--frames", "1"};
    if (stick.touch) args.insert(args.end(), {"--platform", "android"});
    const std::string path =
        stick.touch ? "Buttons/Controls/TouchKnob" : "Buttons/Controls/MouseKnob";
    rest = screenImagePixel(ws.run(args).dumps.at(0), path);
    EXPECT_GT(rest.first, 0.0f) << "the knob " << path << " shows";
  }
  return rest;
}

struct Ride {
  std::vector<double> x, z;
  double turned = 0.0;  // degrees, summed from dump to dump
  double path = 0.0;    // units along the way
};

// Holds the stick `seconds` of game time at `offset` pixels from the knob's rest place, at
// `fps` frames a second; a dump every `dumpEvery` frames while it is held.
Ride holdStick(const Stick& stick, int fps, std::pair<float, float> offset, double seconds,
               int dumpEvery) {
  Workspace ws;
  std::vector<std::string> args = {"--scene", "FreeModeScene", "--ads", "off"};
  if (stick.touch) args.insert(args.end(), {"--platform", "android"});
  const std::string step = std::to_string(1.0 / fps);
  args.insert(args.end(), {"--fixed-dt", step});
  const std::pair<float, float> rest = knobRest(ws, stick);

  // Pressed at its rest place half a second in; from the next frame on the knob is held at
  // the offset for exactly `seconds`, and the lift comes a frame after the last dump.
  const int press = fps / 2, held = static_cast<int>(std::lround(seconds * fps));
  const json to = {rest.first + offset.first, rest.second + offset.second};
  json drag = {{"from", {rest.first, rest.second}}, {"to", to}, {"frames", 1}, {"hold", held}};
  if (stick.touch) drag["id"] = 0;
  ws.writeScript("hold.json",
                 json::array({{{"frame", press}, {stick.touch ? "drag" : "mouse_drag", drag}}}));
  std::string dumpAt;
  for (int f = press; f <= press + held; f += dumpEvery) {
    dumpAt += (dumpAt.empty() ? "" : ",") + std::to_string(f);
  }
  args.insert(args.end(), {"--input", ws.path("hold.json"), "--frames",
                           std::to_string(press + held + 3), "--dump-at", dumpAt});
  const Result r = ws.run(args);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  Ride ride;
  double last = 0.0;
  for (const json& d : r.dumps) {
    const json* horse = find(d, "Horse");
    if (!horse) continue;
    const double h = heading(*horse);
    const double x = (*horse)["position"][0].get<double>();
    const double z = (*horse)["position"][2].get<double>();
    if (!ride.x.empty()) {
      ride.turned += std::remainder(h - last, 360.0);
      ride.path += std::hypot(x - ride.x.back(), z - ride.z.back());
    }
    last = h;
    ride.x.push_back(x);
    ride.z.push_back(z);
  }
  EXPECT_EQ(static_cast<int>(ride.x.size()), held / dumpEvery + 1) << "a dump at every step";
  return ride;
}

// The knob a little right and up: it turns about 190 degrees in the five seconds.
TEST(StickScenario, FiveSecondsOfTheSameStickTurnTheHorseAsFarAtThirtyAndOneHundredTwentyFps) {
  for (const Stick& stick : kSticks) {
    const Ride at30 = holdStick(stick, 30, {10.0f, 20.0f}, 5.0, 15);
    const Ride at120 = holdStick(stick, 120, {10.0f, 20.0f}, 5.0, 60);
    EXPECT_GT(at30.turned, 150.0) << stick.name << ": it turns right";
    EXPECT_NEAR(at30.turned, at120.turned, 1.0) << stick.name;
    EXPECT_GT(at30.path, 1.0) << stick.name << ": it rides on meanwhile";
    EXPECT_NEAR(at30.path, at120.path, 0.05 * at120.path) << stick.name;
  }
}

// Across the circle ridden: twice the way over the radians turned.
double circle(const Ride& ride) {
  return 2.0 * ride.path / (std::abs(ride.turned) * kPi / 180.0);
}

// Knob right out to the side, and moved aside by only 4 pixels (a push that still walks):
// the walk's circle is at most a third of the gallop's.
TEST(StickScenario, TheSmallestPushTurnsOnACircleAThirdOfTheFullPushsAtMost) {
  for (const Stick& stick : kSticks) {
    const Ride full = holdStick(stick, 60, {300.0f, 0.0f}, 3.0, 6);
    const Ride small = holdStick(stick, 60, {4.0f, 0.0f}, 5.0, 30);
    EXPECT_GT(small.path, 0.2) << stick.name << ": the small push moves the horse";
    EXPECT_GT(full.turned, 360.0) << stick.name;
    EXPECT_NEAR(circle(full), 8.5, 0.6) << stick.name << ": the gallop's circle stays wide";
    EXPECT_LE(circle(small), circle(full) / 3.0)
        << stick.name << ": small " << circle(small) << ", full " << circle(full);
    // The circle ridden is one: the way stays within its diameter of where it began.
    for (std::size_t i = 0; i < full.x.size(); ++i) {
      EXPECT_LT(std::hypot(full.x[i] - full.x[0], full.z[i] - full.z[0]), circle(full) + 0.5)
          << stick.name << " at dump " << i;
    }
  }
}

}  // namespace
}  // namespace scenario
