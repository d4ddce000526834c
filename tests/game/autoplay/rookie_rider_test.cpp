/*
 * Tests the automatic rider from its small parts up to the whole. The delay line, aim error, view
 * test, stuck detector and push curve are checked alone first, then RookieMind, which turns a
 * Sight and a time into a stick push, and last RookieRider::look, which builds a Sight from a
 * loaded scene. Apart from that scene test, time is a number passed in, so minutes of riding run
 * without an engine. Seeds are fixed, which keeps the random aim repeatable. Pushes are x to the
 * side, right positive, and y forward.
 */
#include "game/autoplay/rookie_rider.h"

#include <algorithm>
#include <set>
#include <vector>

#include "../game_fixture.h"
#include "game/game_types.h"

namespace game {
namespace {

// Stores the time as the horse's x, so a sight coming out of the delay line tells when it went in.
Sight sightAt(float x) {
  Sight s;
  s.horse = {x, 0.0f};
  return s;
}

// The sight handed on is the newest one at least 0.3 s old, at any frame rate, and none is
// handed on before the first one is that old.
TEST(RookieDelayLine, HandsOnWhatWasSeenAFixedTimeAgo) {
  // 0.07 does not divide 0.3 evenly: at 0.28 nothing is old enough, and at 0.35 the sight from 0.0
  // is handed on, because the one from 0.07 is only 0.28 s old.
  for (double step : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 120.0, 0.07}) {
    DelayLine line(0.3);
    // Multiplying rather than adding up steps keeps rounding errors from growing over the run.
    for (int i = 0; i * step <= 2.0; ++i) {
      const double now = i * step;
      line.push(now, sightAt(static_cast<float>(now)));
      const Sight* seen = line.at(now);
      // The small slack keeps a frame that falls on 0.3 s, give or take rounding, out of the "too
      // early" branch.
      if (now < 0.3 - 1e-9) {
        EXPECT_EQ(seen, nullptr) << "step " << step << " at " << now;
        continue;
      }
      ASSERT_NE(seen, nullptr) << "step " << step << " at " << now;
      const double taken = seen->horse.x;
      EXPECT_LE(taken, now - 0.3 + 1e-6) << "step " << step;
      // A sight older than the delay by a whole step or more would mean that a later one was also
      // old enough and was passed over.
      EXPECT_GT(taken, now - 0.3 - step - 1e-6) << "step " << step << ": not the newest";
    }
  }
}

TEST(RookieAim, StaysWithinItsBoundIsHeldAWhileAndRepeatsForASeed) {
  // Builds a fresh generator and aim on each call, so two runs with one seed share no state and
  // must match value for value.
  auto errors = [](std::uint64_t seed) {
    RookieRandom random(seed);
    // The error stays within 10 degrees either way, and each value is held for 0.5 to 1.0 s.
    AimError aim(10.0f, 0.5f, 1.0f);
    std::vector<float> seen;
    double changedAt = 0.0;
    float last = aim.at(0.0, random);
    seen.push_back(last);
    for (int frame = 1; frame < 60 * 60; ++frame) {
      const double now = frame / 60.0;
      const float e = aim.at(now, random);
      EXPECT_GE(e, -10.0f);
      EXPECT_LE(e, 10.0f);
      if (e != last) {
        const double held = now - changedAt;
        EXPECT_GE(held, 0.5 - 1e-6) << "drawn again too soon";
        // A change shows only on the first frame after the hold runs out, so up to one frame of
        // 1/60 s is added to the longest hold.
        EXPECT_LE(held, 1.0 + 1.0 / 60.0 + 1e-6) << "held too long";
        changedAt = now;
        last = e;
        seen.push_back(e);
      }
    }
    return seen;
  };
  const std::vector<float> one = errors(1);
  // With holds of at most about 1.02 s, sixty seconds give at least some 58 values, so 55 leaves a
  // small margin.
  EXPECT_GT(one.size(), 55u) << "a minute of aiming redraws some 60-120 times";
  EXPECT_LT(*std::min_element(one.begin(), one.end()), -7.0f) << "it uses its whole bound";
  EXPECT_GT(*std::max_element(one.begin(), one.end()), 7.0f);
  EXPECT_EQ(errors(1), one) << "the same seed aims the same way";
  EXPECT_NE(errors(2), one);
}

TEST(RookieSight, SeesWhatIsOnTheCamerasScreenInFrontAndNearEnough) {
  engine::CameraView camera;
  camera.position = {0.0f, 3.0f, -8.0f};
  camera.fieldOfView = 55.0f;
  const engine::Vec2 screen{960.0f, 640.0f};
  struct Case {
    const char* what;
    engine::Vec3 at;
    bool seen;
  };
  // The right edge follows from the 55 degree view and the 960 by 640 screen. At z = 22 the depth
  // is 30, half the height is 30 * tan(27.5) = 15.6 and half the width 1.5 times that, 23.4, so x
  // = 20 is in and 29 is out. The last two points are 61 and 59 from the camera, either side of
  // the limit of 60. The point at z = -9 lies on the camera's axis, so without a depth check it
  // would land mid-screen.
  const Case cases[] = {
      {"ahead", {2, 0, 20}, true},
      {"ahead, near the right edge", {20, 0, 22}, true},
      {"ahead, just off the right edge", {29, 0, 22}, false},
      {"behind the camera", {0, 0, -20}, false},
      {"behind, where it would project onto the screen", {0, 3, -9}, false},
      {"too far ahead", {0, 3, 53}, false},
      {"just near enough", {0, 3, 51}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(inView(camera, screen, c.at, 60.0f), c.seen) << c.what;
  camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};  // a camera drawing only the right half
  EXPECT_TRUE(inView(camera, screen, {2, 0, 20}, 60.0f));
}

TEST(RookieStuck, IsStuckAfterASecondOfPushingWithoutGettingAnywhere) {
  struct Case {
    const char* what;
    float speed;  // units per second
    bool pushing;
    bool stuck;
  };
  const Case cases[] = {
      {"pushing against a fence", 0.0f, true, true},
      {"pushing and creeping", 0.5f, true, true},
      {"pushing and walking", 3.0f, true, false},
      {"standing, stick let go", 0.0f, false, false},
  };
  for (const Case& c : cases) {
    // Less than 1 unit of progress in 1 second counts as stuck: 0.5 units per second falls short,
    // 3 does not.
    StuckDetector stuck(1.0f, 1.0);
    double firstAt = -1.0;
    int times = 0;
    for (int frame = 0; frame <= 150; ++frame) {
      const double now = frame / 60.0;
      if (stuck.update(now, {c.speed * static_cast<float>(now), 0.0f}, c.pushing)) {
        if (times++ == 0) firstAt = now;
      }
    }
    EXPECT_EQ(times > 0, c.stuck) << c.what;
    if (c.stuck) {
      EXPECT_NEAR(firstAt, 1.0, 0.02) << c.what;
      // The run lasts 2.5 s, so reports come at about 1 s and 2 s and a third would be due only
      // after the end.
      EXPECT_EQ(times, 2) << c.what << ": once a second while it lasts";
    }
  }
}

TEST(RookiePush, TowardTheCarrotFullAheadLessBesideAndBehind) {
  struct Case {
    float bearing;
    float side, forward;
  };
  // The push points at the bearing but shrinks as it grows: full length at 20 degrees (sin 0.342,
  // cos 0.940), 0.8 at 60 (0.866 * 0.8 = 0.693). From 90 degrees on the forward part is 0, and
  // straight behind there is still a sideways 0.5, so the horse turns round instead of stalling.
  const Case cases[] = {{0.0f, 0.0f, 1.0f},   {20.0f, 0.342f, 0.940f}, {-90.0f, -0.6f, 0.0f},
                        {90.0f, 0.6f, 0.0f},  {135.0f, 0.5f, 0.0f},    {-180.0f, -0.5f, 0.0f},
                        {60.0f, 0.693f, 0.4f}};
  for (const Case& c : cases) {
    const engine::Vec2 push = pushToward(c.bearing);
    EXPECT_NEAR(push.x, c.side, 1e-3f) << c.bearing;
    EXPECT_NEAR(push.y, c.forward, 1e-3f) << c.bearing;
  }
}

Sight withCarrot(engine::Vec2 horse, float heading, engine::Vec2 carrot) {
  Sight s;
  s.horse = horse;
  s.heading = heading;
  s.carrots = {carrot};
  return s;
}

TEST(RookieMindTest, RidesAtTheNearestCarrotItSeesWithinItsAim) {
  RookieMind mind(1);
  // Heading +x (90 degrees); the near carrot lies 45 degrees to the left, a far one ahead. The
  // sight moves along with the horse, as if both drifted, so it never seems stuck.
  for (int frame = 0; frame < 300; ++frame) {
    const engine::Vec2 drift{0.0f, -0.1f * static_cast<float>(frame)};
    Sight s = withCarrot(drift, 90.0f, drift + engine::Vec2(4, 4));
    s.carrots.push_back(drift + engine::Vec2(30, 0));
    const engine::Vec2 push = mind.decide(frame / 60.0, s);
    EXPECT_EQ(mind.doing(), RookieMind::Doing::Riding);
    // The angle from straight ahead, right positive. The carrot's direction is 45 degrees and the
    // heading 90, which gives -45; the tolerance is the aim error's bound.
    const float towards = glm::degrees(std::atan2(push.x, push.y));
    EXPECT_NEAR(towards, -45.0f, 10.0f + 1e-3f);
  }
}

TEST(RookieMindTest, LooksAroundWhenItSeesNothingAndRemembersACarrotAMoment) {
  RookieMind mind(3);
  double now = 0.0;
  mind.decide(now, withCarrot({0, 0}, 0.0f, {0, 20}));
  // Gone from view: it keeps riding at it for a moment, then turns to look. The horse moves
  // on meanwhile, so it is never stuck.
  auto empty = [&] {
    // Reads `now` by reference, so each call puts the horse where it would be at that moment at 5
    // units per second.
    Sight s;
    s.horse = {0.0f, 5.0f * static_cast<float>(now)};
    return s;
  };
  for (; now < 1.45; now += 1.0 / 60.0) {
    EXPECT_GT(mind.decide(now, empty()).y, 0.9f);
    EXPECT_EQ(mind.doing(), RookieMind::Doing::Riding);
  }
  // The memory runs out at about 1.5 s. These few frames are stepped without checks so that the
  // exact frame of the change does not matter.
  for (; now < 1.55; now += 1.0 / 60.0) mind.decide(now, empty());
  std::set<int> sides;
  std::vector<int> rideOns;  // frames of each ride on between two looks round
  bool wasStraight = false;
  for (; now < 24.0; now += 1.0 / 60.0) {
    const engine::Vec2 push = mind.decide(now, empty());
    EXPECT_EQ(mind.doing(), RookieMind::Doing::Looking);
    // A look round pushes the stick almost fully sideways; anything less counts as riding on,
    // which must then be exactly straight ahead.
    const bool straight = std::abs(push.x) <= 0.9f;
    if (!straight) {
      sides.insert(push.x > 0.0f ? 1 : -1);
    } else {
      EXPECT_EQ(push, engine::Vec2(0.0f, 1.0f));
      // The first straight frame after a turn opens a new count, and the following ones add to it.
      if (!wasStraight) rideOns.push_back(0);
      ++rideOns.back();
    }
    wasStraight = straight;
  }
  EXPECT_EQ(sides.size(), 1u) << "it keeps looking round the same way";
  ASSERT_GE(rideOns.size(), 5u);
  // Each ride on goes further than the last, up to a bound, so the search reaches new ground.
  EXPECT_NEAR(rideOns[0], 60, 2);
  // At 60 frames a second the rides last 1, 2, 3, 4 and again 4 seconds: one more each time until
  // the bound.
  EXPECT_NEAR(rideOns[1], 120, 2);
  EXPECT_NEAR(rideOns[2], 180, 2);
  EXPECT_NEAR(rideOns[3], 240, 2);
  EXPECT_NEAR(rideOns[4], 240, 2);
}

TEST(RookieMindTest, FollowsTheCarrotArrowWhenNoCarrotIsInSight) {
  RookieMind mind(4);
  // The arrow points 60 degrees to the right; a carrot in sight outranks it.
  for (int frame = 0; frame < 120; ++frame) {
    Sight s;
    s.horse = {0.0f, 0.1f * static_cast<float>(frame)};
    s.arrow = 60.0f;
    const engine::Vec2 push = mind.decide(frame / 60.0, s);
    EXPECT_EQ(mind.doing(), RookieMind::Doing::Riding);
    EXPECT_NEAR(glm::degrees(std::atan2(push.x, push.y)), 60.0f, 10.0f + 1e-3f);
  }
  // Continues where the loop left off, at 0.1 * 120 = 12 and 2.0 s. The carrot lies 10 to the left
  // and 10 ahead, so -45 degrees, far enough from the arrow's 60 that the two cannot be confused.
  Sight seen = withCarrot({0.0f, 12.0f}, 0.0f, {-10.0f, 22.0f});
  seen.arrow = 60.0f;
  const engine::Vec2 push = mind.decide(2.0, seen);
  EXPECT_NEAR(glm::degrees(std::atan2(push.x, push.y)), -45.0f, 10.0f + 1e-3f);
}

TEST(RookieMindTest, BacksOffAndTurnsAwayWhenPushingGetsItNowhere) {
  RookieMind mind(5);
  // The same sight is given on every frame, so the horse never moves however hard the rider
  // pushes.
  const Sight blocked = withCarrot({0, 0}, 0.0f, {0, 20});  // a carrot beyond a fence
  double now = 0.0;
  std::vector<RookieMind::Doing> done;
  std::vector<engine::Vec2> pushes;
  for (; now < 3.0; now += 1.0 / 60.0) {
    pushes.push_back(mind.decide(now, blocked));
    done.push_back(mind.doing());
  }
  const auto first = std::find(done.begin(), done.end(), RookieMind::Doing::BackingOff);
  // The indexes below start from this position, so the test has to end here if no backing off was
  // found.
  ASSERT_NE(first, done.end());
  const std::size_t at = static_cast<std::size_t>(first - done.begin());
  EXPECT_NEAR(static_cast<double>(at) / 60.0, 1.0, 0.05);
  EXPECT_LT(pushes[at].y, -0.8f) << "first it pulls back";
  // 50 frames are about 0.8 s into the manoeuvre, and 90 frames, 1.5 s, are past its end. Starting
  // near frame 60, both fall within the 180 recorded.
  EXPECT_GT(std::abs(pushes[at + 50].x), 0.9f) << "then it turns away";
  EXPECT_EQ(done[at + 90], RookieMind::Doing::Riding) << "then it rides at the carrot again";
}

// The rider's eyes in a scene: the carrots the riding camera shows, not those behind it, too
// far, or hidden behind a wall; the horse in front of the camera hides nothing.
class RookieEyes : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
};

TEST_F(RookieEyes, SeeOnlyTheCarrotsTheRidingCameraShows) {
  // The wall spans x -6 to -2 and y -1 to 3 at z = 15. The line from the camera to BehindTheWall
  // crosses that depth at about x = -4.2, y = 0.9, so it is blocked. TooFar is 78 away, beyond the
  // rider's range, and OffToTheSide is 40 across at a depth of only 13.
  addScene("Eyes", R"({"objects": [
    {"name": "HudCamera", "components": [{"type": "AudioScript"}]},
    {"name": "Horse", "position": [0, 0, 0], "components": [{"type": "CharacterController", "center": [0, 1, 0]}]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 3, -8], "components": [{"type": "Camera", "fieldOfView": 55}]},
    {"name": "Wall", "position": [-4, 1, 15], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
    {"name": "Ahead", "position": [2, 0, 20], "components": [{"type": "CarrotBehaviour"}]},
    {"name": "PastTheHorse", "position": [0, 0, 3], "components": [{"type": "CarrotBehaviour"}]},
    {"name": "BehindTheWall", "position": [-6, 0, 25], "components": [{"type": "CarrotBehaviour"}]},
    {"name": "Behind", "position": [0, 0, -20], "components": [{"type": "CarrotBehaviour"}]},
    {"name": "TooFar", "position": [0, 0, 70], "components": [{"type": "CarrotBehaviour"}]},
    {"name": "OffToTheSide", "position": [40, 0, 5], "components": [{"type": "CarrotBehaviour"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Eyes")) << lastError;
  frames(1);
  RookieRider rookie(1);
  const Sight sight = rookie.look(engine, *engine.scene().findPath("Horse"));
  // Ground positions as x and z, in scene order, since the vectors are compared element by
  // element.
  std::vector<engine::Vec2> expected = {{2.0f, 20.0f}, {0.0f, 3.0f}};
  EXPECT_EQ(sight.carrots, expected);
  EXPECT_EQ(sight.horse, engine::Vec2(0.0f));
  EXPECT_FLOAT_EQ(sight.heading, 0.0f);

  engine.scene().findPath("MainCamera")->setActive(false);
  EXPECT_TRUE(rookie.look(engine, *engine.scene().findPath("Horse")).carrots.empty())
      << "with the riding camera off, it sees no carrot";
}

}  // namespace
}  // namespace game
