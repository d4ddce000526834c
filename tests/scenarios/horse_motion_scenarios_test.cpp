// How the ridden horse moves, read from state dumps of free mode: its hooves stay planted at
// every pace of the stick, the jump lifts it over a rail that stops it otherwise, and the mane
// swings after the neck.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "scenario_support.h"

namespace scenario {
namespace {

const char* const kHooves[] = {
    "Horse/Root/Spine0/Spine1/Spine2/FrontUpper.L/FrontLower.L/FrontHoof.L",
    "Horse/Root/Spine0/Spine1/Spine2/FrontUpper.R/FrontLower.R/FrontHoof.R",
    "Horse/Root/Spine0/HindUpper.L/HindLower.L/HindHoof.L",
    "Horse/Root/Spine0/HindUpper.R/HindLower.R/HindHoof.R",
};

struct Point {
  double x, y, z;
};

Point pointOf(const json& object) {
  const json& p = object["position"];
  return {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
}

double across(const Point& a, const Point& b) {
  return std::hypot(b.x - a.x, b.z - a.z);
}

std::string frameList(int from, int to, int every = 1) {
  std::string list;
  for (int f = from; f <= to; f += every) list += (list.empty() ? "" : ",") + std::to_string(f);
  return list;
}

// Free mode with a stick (touch on a phone, else the mouse) pressed at its rest place at frame
// 30 and held at `push` of its reach straight up from frame 31 for `held` frames; `extra`
// events go into the same script.
Result rideStraight(bool touch, double push, int held, const std::string& dumpAt,
                    const json& extra = json::array()) {
  Workspace ws;
  std::vector<std::string> args = {"--scene", "FreeModeScene", "--ads", "off"};
  if (touch) args.insert(args.end(), {"--platform", "android"});
  std::vector<std::string> first = args;
  first.insert(first.end(), {"--frames", "1"});
  const json start = ws.run(first).dumps.at(0);
  const std::string knob = touch ? "Buttons/Controls/TouchKnob" : "Buttons/Controls/MouseKnob";
  const auto rest = screenImagePixel(start, knob);
  const double reach =
      field(start, knob, touch ? "PlayerJoyStick" : "PlayerJoyStickMouse", "maxJoyDelta")
          .get<double>();
  const double up = push * reach * start["screen"][1].get<double>();
  json drag = {{"from", {rest.first, rest.second}},
               {"to", {rest.first, rest.second + up}},
               {"frames", 1},
               {"hold", held}};
  if (touch) drag["id"] = 0;
  json events = extra;
  events.push_back({{"frame", 30}, {touch ? "drag" : "mouse_drag", drag}});
  ws.writeScript("ride.json", events);
  args.insert(args.end(), {"--input", ws.path("ride.json"), "--frames",
                           std::to_string(30 + held + 2), "--dump-at", dumpAt});
  Result r = ws.run(args);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r;
}

struct Pace {
  double push;  // of the stick's reach
  const char* gait;
};

// The touch stick's three gait bands and pushes in between: half a second into the ride (the
// blend from standing is over), three quarters of a second of dumps, every frame, before the
// gallop reaches the first rail of the jumping course. A hoof counts as planted while its
// joint is within 5 mm of the lowest it comes in that time; from one planted frame to the
// next it may move over the ground at most a quarter of the body's speed.
TEST(HorseMotionScenario, APlantedHoofMovesAtMostAQuarterOfTheBodysSpeedAtEveryPace) {
  const Pace paces[] = {{0.15, "Walk"}, {0.3, "Walk"},    {0.45, "Trot"},
                        {0.6, "Trot"},  {0.75, "Gallop"}, {1.0, "Gallop"}};
  for (const Pace& pace : paces) {
    SCOPED_TRACE("push " + std::to_string(pace.push));
    const int from = 60, to = 105;
    const Result r = rideStraight(true, pace.push, to - 30 + 2, frameList(from, to));
    ASSERT_EQ(static_cast<int>(r.dumps.size()), to - from + 1);
    std::vector<Point> body;
    std::vector<std::vector<Point>> hooves(4);
    std::vector<double> times;
    for (const json& d : r.dumps) {
      ASSERT_NE(find(d, "Horse"), nullptr);
      EXPECT_EQ(field(d, "Horse", "Animation", "playingClip"), pace.gait);
      body.push_back(pointOf(*find(d, "Horse")));
      times.push_back(d["time"].get<double>());
      for (int h = 0; h < 4; ++h) {
        const json* hoof = find(d, kHooves[h]);
        ASSERT_NE(hoof, nullptr) << kHooves[h];
        hooves[static_cast<std::size_t>(h)].push_back(pointOf(*hoof));
      }
    }
    const double speed = across(body.front(), body.back()) / (times.back() - times.front());
    EXPECT_GT(speed, 0.3) << "the horse rides on";
    for (int h = 0; h < 4; ++h) {
      const std::vector<Point>& hoof = hooves[static_cast<std::size_t>(h)];
      double lowest = 1e9;
      for (std::size_t i = 0; i < hoof.size(); ++i)
        lowest = std::min(lowest, hoof[i].y - body[i].y);
      int plantedSteps = 0;
      double worst = 0.0;
      for (std::size_t i = 1; i < hoof.size(); ++i) {
        const bool planted = hoof[i - 1].y - body[i - 1].y < lowest + 0.005 &&
                             hoof[i].y - body[i].y < lowest + 0.005;
        if (!planted) continue;
        ++plantedSteps;
        const double dt = times[i] - times[i - 1];
        worst = std::max(worst,
                         across(hoof[i - 1], hoof[i]) / dt / (across(body[i - 1], body[i]) / dt));
      }
      EXPECT_GE(plantedSteps, 2) << kHooves[h] << " is seen on the ground";
      EXPECT_LE(worst, 0.25) << kHooves[h] << " slips at " << worst << " of the body's speed";
    }
  }
}

// Free mode's jumping course starts with a rail straight ahead of the horse. At a full
// gallop with the mouse stick, the ride first without a jump says where the rail stops it and
// when the horse is 3.5 units short of that; a jump pressed then carries it over.
TEST(HorseMotionScenario, ARailStopsTheHorseUnlessItJumpsAndTheJumpTopsOutAboveIt) {
  const int held = 160;
  const Result blocked = rideStraight(false, 1.0, held, frameList(30, 30 + held, 3));
  ASSERT_FALSE(blocked.dumps.empty());
  const Point rail = pointOf(*find(blocked.dumps.front(), "Rail0"));
  const Point start = pointOf(*find(blocked.dumps.front(), "Horse"));
  ASSERT_GT(rail.z, start.z + 10.0) << "the first rail lies ahead";
  const Point stopped = pointOf(*find(blocked.dumps.back(), "Horse"));
  EXPECT_LT(stopped.z, rail.z) << "without a jump the rail stops the horse";
  EXPECT_GT(stopped.z, rail.z - 1.0) << "right at it";
  int shortOfIt = -1;
  for (const json& d : blocked.dumps) {
    if (pointOf(*find(d, "Horse")).z >= stopped.z - 3.5) {
      shortOfIt = d["frame"].get<int>();
      break;
    }
  }
  ASSERT_GT(shortOfIt, 30);

  json jump = json::array();
  addKey(jump, shortOfIt, "space");
  const Result over = rideStraight(false, 1.0, held, frameList(shortOfIt, 30 + held, 2), jump);
  ASSERT_FALSE(over.dumps.empty());
  double top = -1e9;
  bool thud = false;
  for (const json& d : over.dumps) {
    top = std::max(top, pointOf(*find(d, "Horse")).y);
    for (const json& s : d["sounds"]) thud = thud || s["clip"] == "kick_ground";
  }
  EXPECT_GE(top - start.y, 0.8) << "the top of the jump, above the ground it left";
  EXPECT_GT(pointOf(*find(over.dumps.back(), "Horse")).z, rail.z + 3.0) << "it passed the rail";
  EXPECT_NEAR(pointOf(*find(over.dumps.back(), "Horse")).y, start.y, 0.05) << "and landed";
  EXPECT_TRUE(thud) << "the landing thuds";
}

// The mane's joints and the neck joints they rest on.
struct ManeJoint {
  const char* neck;
  const char* mane;
};
const ManeJoint kMane[] = {
    {"Horse/Root/Spine0/Spine1/Spine2/Neck0", "Horse/Root/Spine0/Spine1/Spine2/Neck0/Mane0"},
    {"Horse/Root/Spine0/Spine1/Spine2/Neck0", "Horse/Root/Spine0/Spine1/Spine2/Neck0/Mane1"},
    {"Horse/Root/Spine0/Spine1/Spine2/Neck0/Neck1",
     "Horse/Root/Spine0/Spine1/Spine2/Neck0/Neck1/Mane2"},
    {"Horse/Root/Spine0/Spine1/Spine2/Neck0/Neck1",
     "Horse/Root/Spine0/Spine1/Spine2/Neck0/Neck1/Mane3"},
};

engine::Quat worldRotation(const json& object) {
  const json& r = object["rotation"];
  return engine::quatFromEuler({r[0].get<float>(), r[1].get<float>(), r[2].get<float>()});
}

double degreesBetween(const engine::Quat& a, const engine::Quat& b) {
  const double d = std::min(1.0, static_cast<double>(std::abs(glm::dot(a, b))));
  return 2.0 * std::acos(d) * 180.0 / 3.14159265358979;
}

// The limit of the horse's spring that swings Mane0.
double maneLimit(const json& dump) {
  for (const json& c : (*find(dump, "Horse"))["components"]) {
    if (c["type"] != "JointSpring") continue;
    const json& joints = c["fields"]["joints"];
    if (std::find(joints.begin(), joints.end(), "Mane0") != joints.end())
      return c["fields"]["maxAngle"].get<double>();
  }
  return -1.0;
}

// Every clip keys the mane at rest on the neck, so the angle between a mane joint and its neck
// joint is all the spring's. At a full gallop the mane trails the neck's nods; the jump's
// take-off and landing swing it further, up to its spring's limit and never past it.
TEST(HorseMotionScenario, TheManeTrailsTheNeckAtTheGallopAndOverAJumpWithinItsLimit) {
  const int from = 60, jumpAt = 110, to = 170;
  json jump = json::array();
  addKey(jump, jumpAt, "space");
  const Result r = rideStraight(false, 1.0, to - 30 + 2, frameList(from, to, 2), jump);
  ASSERT_FALSE(r.dumps.empty());
  const double limit = maneLimit(r.dumps.front());
  ASSERT_GT(limit, 0.0) << "a spring swings the mane";
  double galloping = 0.0, jumping = 0.0;  // the most any mane joint trails, before and after
  for (const json& d : r.dumps) {
    const int frame = d["frame"].get<int>();
    for (const ManeJoint& j : kMane) {
      const json* neck = find(d, j.neck);
      const json* mane = find(d, j.mane);
      ASSERT_NE(mane, nullptr) << j.mane;
      const double lag = degreesBetween(worldRotation(*neck), worldRotation(*mane));
      ASSERT_LE(lag, limit + 0.5) << j.mane << " at frame " << frame;
      double& most = frame < jumpAt ? galloping : jumping;
      most = std::max(most, lag);
    }
  }
  EXPECT_EQ(field(r.dumps.front(), "Horse", "Animation", "playingClip"), "Gallop");
  EXPECT_GT(galloping, 3.0) << "the mane trails the gallop's nods";
  EXPECT_GT(jumping, galloping) << "and swings further over the jump";
}

}  // namespace
}  // namespace scenario
