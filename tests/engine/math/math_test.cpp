/*
 * Pins down the conventions of the math helpers by applying rotations to the three axis constants
 * and comparing the results with known vectors. The expected values fix right as +X, up as +Y and
 * forward as +Z, with Euler angles given in degrees as pitch, heading, roll. Quaternions are
 * compared through the absolute value of their dot product, because q and -q are the same
 * rotation. The angle and smoothing tests use plain numbers, and the damping tests step a value
 * frame by frame with a velocity carried between the calls.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../vector_checks.h"

namespace engine {
namespace {

using testing::expectVec;

TEST(EulerConvention, HeadingTurnsForwardTowardPlusX) {
  expectVec(quatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
  expectVec(quatFromEuler({0, -90, 0}) * kForward, {-1, 0, 0});
}

TEST(EulerConvention, PositivePitchLooksDown) {
  expectVec(quatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
  expectVec(quatFromEuler({30, 0, 0}) * kForward, {0, -0.5f, std::sqrt(3.0f) / 2});
}

TEST(EulerConvention, RollTurnsUpAboutForward) {
  // Roll is applied first, about the world Z axis.
  expectVec(quatFromEuler({0, 0, 90}) * kUp, {-1, 0, 0});
}

TEST(EulerConvention, OrderIsRollThenPitchThenHeading) {
  const Quat q = quatFromEuler({20, 40, 60});
  // Quaternion products act from right to left, so the roll of 60 reaches a vector first and the
  // heading of 40 last. Swapping two factors gives another rotation.
  const Quat expected = glm::angleAxis(glm::radians(40.0f), kUp) *
                        glm::angleAxis(glm::radians(20.0f), kRight) *
                        glm::angleAxis(glm::radians(60.0f), kForward);
  EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(EulerConvention, ReadBackGivesTheSameRotationInZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0},    {10, 20, 30},  {-30, 0, 0}, {0, 350, 0},
                        {45, 135, 0}, {80, -170, 5}, {0, 0, -45}, {89.9f, 12, 0}};
  for (Vec3 e : cases) {
    // The angles themselves may differ from the input, as -30 comes back as 330, so the test
    // checks their range and then compares the two rotations.
    const Vec3 back = eulerFromQuat(quatFromEuler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    const Quat a = quatFromEuler(e), b = quatFromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(EulerConvention, SimpleAnglesReadBackExactly) {
  expectVec(eulerFromQuat(quatFromEuler({0, 350, 0})), {0, 350, 0}, 1e-3f);
  expectVec(eulerFromQuat(quatFromEuler({-20, 0, 0})), {340, 0, 0}, 1e-3f);
  expectVec(eulerFromQuat(quatFromEuler({30, 200, 10})), {30, 200, 10}, 1e-3f);
}

TEST(LookRotation, FacesTheDirectionWithUpKept) {
  // The direction has length sqrt(2), so this also shows that a direction need not be normalized.
  const Quat q = lookRotation({1, 0, 1}, kUp);
  expectVec(q * kForward, glm::normalize(Vec3(1, 0, 1)));
  expectVec(q * kUp, kUp);
  expectVec(q * kRight, glm::normalize(Vec3(1, 0, -1)));
}

struct AngleCase {
  float from, to, t, expected;
};

// The result is counted on from the start angle and not wrapped: 350 to 10 ends at 370. From 720
// to 10 the difference of -710 becomes 10, which gives 730.
TEST(LerpAngle, GoesTheShorterWayRound) {
  const AngleCase cases[] = {
      {350, 10, 1.0f, 370},  // across 0: 20 degrees, not 340
      {350, 10, 0.5f, 360},  //
      {10, 350, 0.5f, 0},    // the other way across 0
      {0, 180, 0.5f, 90},    // exactly half way round: +180
      {0, 190, 1.0f, -170},  //
      {20, 40, 2.0f, 40},    // factor clamped to 1
      {20, 40, -1.0f, 20},   // and to 0
      {720, 10, 1.0f, 730},  // difference wrapped into [0, 360)
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(lerpAngle(c.from, c.to, c.t), c.expected, 1e-3f)
        << c.from << " -> " << c.to << " by " << c.t;
  }
}

TEST(Lerp, ClampsItsFactor) {
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
  expectVec(lerp(Vec3(0), Vec3(10, 20, 30), 0.1f), {1, 2, 3});
}

TEST(Slerp, TakesTheShorterArc) {
  const Quat a = quatFromEuler({0, 10, 0});
  const Quat b = -quatFromEuler({0, 30, 0});  // same rotation, opposite sign
  // The midpoint of 10 and 30 is 20. Ignoring the opposite sign would go the long way, through
  // -340 degrees, and end up near 200.
  const Quat mid = slerp(a, b, 0.5f);
  EXPECT_NEAR(eulerFromQuat(mid).y, 20.0f, 1e-3f);
}

TEST(SmoothDamp, CriticallyDampedStepResponse) {
  // Covered fraction of a unit step after a time, at 60 frames per second.
  struct Point {
    float seconds, covered;
  };
  // These follow 1 - (1 + x)e^-x with x = 2t / 0.3. At 0.3 seconds x is 2, which gives 0.594.
  const Point points[] = {{0.3f, 0.594f}, {0.6f, 0.908f}, {1.0f, 0.990f}};
  for (const auto& p : points) {
    float value = 0.0f, velocity = 0.0f;
    const int frames = static_cast<int>(std::lround(p.seconds * 60.0f));
    for (int i = 0; i < frames; ++i) value = smoothDamp(value, 1.0f, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_NEAR(value, p.covered, 0.01f) << p.seconds;
  }
}

TEST(SmoothDamp, NeverOvershoots) {
  // Without braking, the first frame alone would move by 50 / 30, about 1.67, and pass the target.
  float value = 0.0f, velocity = 50.0f;  // already moving fast toward the target
  for (int i = 0; i < 120; ++i) {
    value = smoothDamp(value, 1.0f, velocity, 0.3f, 1.0f / 30.0f);
    EXPECT_LE(value, 1.0f);
  }
  EXPECT_NEAR(value, 1.0f, 1e-3f);
}

TEST(Angles, Wrap180BringsAnyAngleIntoHalfATurnEitherWay) {
  // Both ends of the range stay as they are: 180 does not become -180, nor the reverse.
  const std::pair<float, float> cases[] = {{0, 0},      {180, 180}, {-180, -180}, {190, -170},
                                           {-190, 170}, {725, 5},   {-725, -5}};
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(wrap180(in), out) << in;
}

TEST(Angles, HeadingIsZeroAlongForwardAndGrowsTowardPlusX) {
  // The height of 5 has no effect, since the heading depends on x and z.
  EXPECT_FLOAT_EQ(headingDegrees({0, 5, 1}), 0.0f);
  EXPECT_FLOAT_EQ(headingDegrees({1, 0, 0}), 90.0f);
  EXPECT_FLOAT_EQ(headingDegrees({0, 0, -1}), 180.0f);
  EXPECT_FLOAT_EQ(headingDegrees({-1, 0, 1}), -45.0f);
  // The heading of a turned forward is the turn.
  EXPECT_NEAR(headingDegrees(quatFromEuler({0, 30, 0}) * kForward), 30.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
