#include "game/horse/stick_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

// The levels' sticks: reach 0.09, playerSpeed 3 (touch) and 4 (mouse).
constexpr float kReach = 0.09f;
const StickSettings kTouch{StickKind::Touch, kReach, 3.0f};
const StickSettings kMouse{StickKind::Mouse, kReach, 4.0f};

engine::Vec2 knobAt(float degrees, float push, float reach = kReach) {
  const float a = glm::radians(degrees);
  return engine::Vec2(std::sin(a), std::cos(a)) * (push * reach);
}

const char* name(const StickSettings& s) {
  return s.kind == StickKind::Touch ? "touch" : "mouse";
}

// Held for one second at a frame rate: degrees turned and the distance moved in the horse's
// own axes (the sum of the steps, as the turn does not change them).
struct Second {
  float degrees = 0.0f;
  engine::Vec3 move{0.0f};
};

Second holdFor1s(engine::Vec2 knob, int fps, const StickSettings& s) {
  Second total;
  for (int frame = 0; frame < fps; ++frame) {
    const StickStep step = stickStep(knob, 1.0f / static_cast<float>(fps), s);
    total.degrees += step.turnDegrees;
    total.move += step.move;
  }
  return total;
}

TEST(StickMotion, TurnsAndMovesAsMuchPerSecondAtThirtySixtyAndOneHundredTwentyFps) {
  for (const StickSettings& s : {kTouch, kMouse}) {
    for (const engine::Vec2 knob : {knobAt(90, 1), knobAt(30, 1), knobAt(-60, 0.5f),
                                    knobAt(120, 0.8f), knobAt(-170, 1), knobAt(45, 0.2f)}) {
      const Second at60 = holdFor1s(knob, 60, s);
      for (int fps : {30, 120}) {
        const Second other = holdFor1s(knob, fps, s);
        EXPECT_NEAR(other.degrees, at60.degrees, 1e-3f)
            << name(s) << " " << knob.x << ", " << knob.y << " at " << fps;
        EXPECT_NEAR(glm::distance(other.move, at60.move), 0.0f, 1e-4f)
            << name(s) << " " << knob.x << ", " << knob.y << " at " << fps;
      }
    }
  }
  // The sideways push at full reach turns 3 x 10 degrees a sixtieth per unit of offset.
  EXPECT_NEAR(holdFor1s(knobAt(90, 1), 30, kTouch).degrees, kReach * 30.0f * 60.0f, 1e-2f);
}

// A full push at sixty frames a second rides as the stick always did: turn by the sideways
// offset times the gallop pace 3 times 10 degrees a frame; the touch stick moves along the
// knob by playerSpeed x 3 x 15 per second, the mouse stick forward by playerSpeed x 3.
TEST(StickMotion, AFullPushAtSixtyFpsTurnsAndMovesAsBefore) {
  constexpr float dt = 1.0f / 60.0f;
  for (float degrees : {0.0f, 20.0f, -45.0f, 90.0f, -90.0f}) {
    const engine::Vec2 c = knobAt(degrees, 1);
    const StickStep touch = stickStep(c, dt, kTouch);
    EXPECT_EQ(touch.band, 2) << degrees;
    EXPECT_FLOAT_EQ(touch.pace, 3.0f);
    EXPECT_NEAR(touch.turnDegrees, c.x * 3.0f * 10.0f, 1e-5f) << degrees;
    const engine::Vec3 touchMove = engine::Vec3(c.x, 0.0f, c.y) * (3.0f * dt * 3.0f * 15.0f);
    EXPECT_NEAR(glm::distance(touch.move, touchMove), 0.0f, 1e-6f) << degrees;

    const StickStep mouse = stickStep(c, dt, kMouse);
    EXPECT_EQ(mouse.band, 2) << degrees;
    EXPECT_NEAR(mouse.turnDegrees, c.x * 3.0f * 10.0f, 1e-5f) << degrees;
    EXPECT_NEAR(glm::distance(mouse.move, engine::Vec3(0.0f, 0.0f, dt * 4.0f * 3.0f)), 0.0f, 1e-6f)
        << degrees;
  }
}

TEST(StickMotion, TheTurningCircleIsTightAtAWalkAndWideAtTheGallop) {
  for (const StickSettings& s : {kTouch, kMouse}) {
    const float full = turningCircle(knobAt(90, 1), s);
    // As before: about 8.6 units across (touch) and 8.5 (mouse) with the knob out sideways.
    EXPECT_NEAR(full, s.kind == StickKind::Touch ? 8.59f : 8.49f, 0.02f) << name(s);
    for (float push : {0.02f, 0.1f, 0.3f}) {
      for (float degrees : {90.0f, 60.0f, -45.0f}) {
        EXPECT_LE(turningCircle(knobAt(degrees, push), s), full / 3.0f)
            << name(s) << " push " << push << " at " << degrees;
      }
    }
    // From a walk to a gallop the circle only widens.
    float last = 0.0f;
    for (float push = 0.05f; push <= 1.0f; push += 0.05f) {
      const float circle = turningCircle(knobAt(90, push), s);
      EXPECT_GE(circle, last - 1e-4f) << name(s) << " push " << push;
      last = circle;
    }
    EXPECT_TRUE(std::isinf(turningCircle(knobAt(0, 1), s))) << "straight on";
  }
}

TEST(StickMotion, GaitBandsAreThirdsOfTheReach) {
  struct Case {
    float push;
    int band;
  };
  const Case cases[] = {{0.0f, 0},  {0.3f, 0}, {0.34f, 1}, {0.5f, 1},
                        {0.66f, 1}, {0.7f, 2}, {0.77f, 2}, {1.0f, 2}};
  for (const StickSettings& s : {kTouch, kMouse}) {
    for (const Case& c : cases) {
      EXPECT_EQ(stickStep(knobAt(10, c.push), 1.0f / 60.0f, s).band, c.band)
          << name(s) << " push " << c.push;
    }
  }
  // The default reach of 0.05 gallops too when pushed right out.
  EXPECT_EQ(stickStep(knobAt(0, 1, 0.05f), 1.0f / 60.0f, {StickKind::Touch, 0.05f, 0.5f}).band, 2);
}

TEST(StickMotion, PulledBackTheHorseSlowsThenBacksAtTheSlowPace) {
  // The mouse stick moves along the horse: swung round the rim from the side to straight
  // down, its forward speed only falls, to nothing at the backward line half the reach down.
  float last = 1e9f;
  for (float degrees = 90.0f; degrees <= 180.0f; degrees += 5.0f) {
    const StickStep step = stickStep(knobAt(degrees, 1), 1.0f, kMouse);
    EXPECT_LE(step.move.z, last + 1e-5f) << "at " << degrees;
    last = step.move.z;
  }
  const StickStep atLine = stickStep({0.3f * kReach, -0.499f * kReach}, 1.0f, kMouse);
  EXPECT_FALSE(atLine.backing);
  EXPECT_NEAR(atLine.move.z, 0.0f, 0.01f) << "stopped at the line, still turning";
  EXPECT_GT(atLine.turnDegrees, 10.0f);
  // The touch stick moves along the knob: pulled down it backs already, ever slower toward
  // the line, where its pace is the slow one.
  for (float degrees = 95.0f; degrees <= 180.0f; degrees += 5.0f) {
    const StickStep step = stickStep(knobAt(degrees, 1), 1.0f, kTouch);
    EXPECT_LT(step.move.z, 0.0f) << "at " << degrees;
  }
  EXPECT_NEAR(stickStep({0.3f * kReach, -0.499f * kReach}, 1.0f, kTouch).pace, 1.0f, 0.01f);
  for (const StickSettings& s : {kTouch, kMouse}) {
    const StickStep down = stickStep({0.0f, -kReach}, 1.0f, s);
    EXPECT_TRUE(down.backing) << name(s);
    EXPECT_EQ(down.band, 0);
    // The slow pace: touch 0.09 x 3 x 1 x 15, mouse 4 x 0.5 units per second.
    EXPECT_NEAR(down.move.z, s.kind == StickKind::Touch ? -4.05f : -2.0f, 1e-4f) << name(s);
  }
}

TEST(StickMotion, TheKnobStopsAtItsReachInAnyDirection) {
  EXPECT_EQ(clampToReach({0.01f, 0.02f}, kReach), engine::Vec2(0.01f, 0.02f));
  const engine::Vec2 far = clampToReach({-0.3f, 0.4f}, kReach);
  EXPECT_NEAR(glm::length(far), kReach, 1e-6f);
  EXPECT_NEAR(far.x / far.y, -0.75f, 1e-5f);
  const StickStep none = stickStep({0.0f, 0.0f}, 1.0f / 60.0f, {StickKind::Touch, 0.0f, 3.0f});
  EXPECT_EQ(none.turnDegrees, 0.0f) << "a stick without reach does nothing";
  EXPECT_EQ(none.move, engine::Vec3(0.0f));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Keys and a pad hold the knob where a hand would, so they ride in the stick's own bands.
TEST(StickMotion, KeysAndThePadRideInTheSticksBands) {
  struct Case {
    const char* what;
    engine::Vec2 directions;
    bool fast;
    int band;
    bool backing;
    int turn;  // sign of the turn
  };
  const Case cases[] = {
      {"ahead", {0, 1}, false, 1, false, 0},
      {"ahead with shift gallops", {0, 1}, true, 2, false, 0},
      {"ahead and right", {1, 1}, false, 1, false, 1},
      {"left alone walks round", {-1, 0}, false, 0, false, -1},
      {"back", {0, -1}, false, 0, true, 0},
      {"back and left", {-1, -1}, true, 0, true, -1},
  };
  for (const StickSettings& s : {kTouch, kMouse}) {
    for (const Case& c : cases) {
      const engine::Vec2 knob = knobForKeys(c.directions, c.fast, s.reach);
      EXPECT_LE(glm::length(knob), s.reach * 1.0001f) << c.what;
      const StickStep step = stickStep(knob, 1.0f / 60.0f, s);
      EXPECT_EQ(step.band, c.band) << name(s) << " " << c.what;
      EXPECT_EQ(step.backing, c.backing) << name(s) << " " << c.what;
      const int turn = step.turnDegrees > 1e-4f ? 1 : step.turnDegrees < -1e-4f ? -1 : 0;
      EXPECT_EQ(turn, c.turn) << name(s) << " " << c.what;
    }
  }
  EXPECT_EQ(knobForKeys({0, 0}, true, kReach), engine::Vec2(0.0f));
  // The pad's full tilt is the full reach, whatever the direction; half a tilt is half.
  EXPECT_NEAR(glm::length(knobForPad({1, 1}, kReach)), kReach, 1e-6f);
  EXPECT_EQ(stickStep(knobForPad({0, 1}, kReach), 1.0f / 60.0f, kMouse).band, 2);
  EXPECT_EQ(stickStep(knobForPad({0, 0.5f}, kReach), 1.0f / 60.0f, kMouse).band, 1);
}

}  // namespace
}  // namespace game
