// The riding camera as a phone player meets it in level 1: riding with the touch stick, the
// follow camera keeps behind the horse; with the stick let go, a one-finger drag on the right
// of the screen turns the view around the horse; the stick taken again brings the follow
// camera back behind it.
#include <cmath>

#include "scenario_support.h"

namespace scenario {
namespace {

float degrees(const json& v, int i) {
  return v.at(i).get<float>();
}

// Heading, in degrees, of the camera as seen from the horse: where around the horse it stands.
float cameraBearing(const json& dump) {
  const json& horse = find(dump, "Horse")->at("position");
  const json& camera = find(dump, "MainCamera")->at("position");
  return std::atan2(degrees(camera, 0) - degrees(horse, 0),
                    degrees(camera, 2) - degrees(horse, 2)) *
         57.29578f;
}

float horseHeading(const json& dump) {
  return degrees(find(dump, "Horse")->at("rotation"), 1);
}

// a - b in (-180, 180].
float turn(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

TEST(CameraScenario, LetGoOfTheStickDragToLookAroundTakeTheStickToFollowAgain) {
  Workspace ws;
  const std::vector<std::string> level = {"--scene", "Level1", "--platform",
                                          "android", "--ads",  "off"};
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin(), level.begin(), level.end());
    return args;
  };
  const Result first = ws.run(with({"--frames", "1"}));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const auto ok = pixelOf(first.dumps.at(0), "Objective/OK");
  const auto knob = screenImagePixel(first.dumps.at(0), "Buttons/Controls/TouchKnob");
  const float width = first.dumps.at(0)["screen"].at(0).get<float>();
  const float height = first.dumps.at(0)["screen"].at(1).get<float>();

  // Ride: forward and a little right for 3 s, let go, drag on the right half (a tenth of the
  // screen's width to the right), then the stick again for 3 s.
  const int ride = 30, letGo = ride + 186, drag = letGo + 30, lifted = drag + 21,
            again = lifted + 60, end = again + 186;
  const float up = height * 0.1f, right = height * 0.03f;
  json events = json::array();
  addTap(events, 10, ok, true);
  auto hold = [&](int from) {
    events.push_back({{"frame", from},
                      {"drag",
                       {{"id", 0},
                        {"from", {knob.first, knob.second}},
                        {"to", {knob.first + right, knob.second + up}},
                        {"frames", 5},
                        {"hold", 180}}}});
  };
  hold(ride);
  events.push_back({{"frame", drag},
                    {"drag",
                     {{"id", 1},
                      {"from", {width * 0.6f, height * 0.5f}},
                      {"to", {width * 0.7f, height * 0.5f}},
                      {"frames", 20}}}});
  hold(again);
  ws.writeScript("look.json", events);

  std::string at;
  for (int f : {letGo - 2, drag - 1, drag + 1, lifted + 40, again - 1, again, again + 1, again + 2,
                again + 3, end - 1}) {
    at += (at.empty() ? "" : ",") + std::to_string(f);
  }
  const Result r = ws.run(with(
      {"--input", ws.path("look.json"), "--frames", std::to_string(end + 1), "--dump-at", at}));
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const json& riding = dumpAfter(r, letGo - 2);
  EXPECT_TRUE(enabled(riding, "MainCamera", "SmoothFollowCS"));
  EXPECT_FALSE(enabled(riding, "MainCamera", "OrbitCamera")) << "the stick held";
  EXPECT_LT(std::abs(turn(cameraBearing(riding), horseHeading(riding) + 180.0f)), 20.0f)
      << "behind the horse while riding";

  const json& before = dumpAfter(r, drag - 1);
  EXPECT_TRUE(enabled(before, "MainCamera", "SmoothFollowCS")) << "let go, nothing dragged yet";
  const json& starting = dumpAfter(r, drag + 1);
  EXPECT_LT(std::abs(turn(cameraBearing(starting), cameraBearing(before))), 10.0f)
      << "the free look starts from the view it is given";
  const json& looked = dumpAfter(r, lifted + 40);
  EXPECT_FALSE(enabled(looked, "MainCamera", "SmoothFollowCS"));
  EXPECT_TRUE(enabled(looked, "MainCamera", "OrbitCamera"));
  // At 60 x 0.02 degrees a pixel.
  EXPECT_NEAR(turn(cameraBearing(looked), cameraBearing(before)), 0.1f * width * 1.2f, 15.0f)
      << "the view turned around the horse";

  const json& taken = dumpAfter(r, again + 3);
  EXPECT_TRUE(enabled(taken, "MainCamera", "SmoothFollowCS"));
  EXPECT_FALSE(enabled(taken, "MainCamera", "OrbitCamera"));
  for (int f = again; f <= again + 3; ++f) {
    EXPECT_LT(std::abs(turn(cameraBearing(dumpAfter(r, f)), cameraBearing(dumpAfter(r, f - 1)))),
              13.0f)
        << "handed back smoothly, no cut, after frame " << f;
  }
  const json& following = dumpAfter(r, end - 1);
  EXPECT_LT(std::abs(turn(cameraBearing(following), horseHeading(following) + 180.0f)), 20.0f)
      << "behind the horse again";
}

}  // namespace
}  // namespace scenario
