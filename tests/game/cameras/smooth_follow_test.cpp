/*
 * Checks the follow camera, which settles 10 units behind the horse's heading and 5 above it,
 * looking at it. The tests load a horse and a camera, run frames and read the camera's transform,
 * either after one frame, to pin the damping, or after many, to pin the resting pose. Further
 * scenes put a wall or a hedge between the two, or take the target away. Headings and heights are
 * approached step by step, so the checks depend on the frame time as well as on the number of
 * frames.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "camera_fixture.h"

namespace game::testing {
namespace {

std::string vec(engine::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

class FollowCamera : public CameraTest {
 protected:
  // The camera starts at (1, 2, 3), the place StaysPutWithoutATarget compares with, so the two
  // must change together.
  void loadFollow(engine::Vec3 horsePosition, engine::Vec3 horseRotation,
                  engine::Vec3 cameraRotation = {0, 0, 0}, bool wired = true) {
    load(R"({"objects": [
      {"name": "Horse", "position": )" +
         vec(horsePosition) + R"(, "rotation": )" + vec(horseRotation) + R"(},
      {"name": "MainCamera", "position": [1, 2, 3], "rotation": )" +
         vec(cameraRotation) + R"(, "components": [{"type": "SmoothFollowCS")" +
         (wired ? R"(, "target": "Horse")" : "") + "}]}]}");
  }
  engine::Transform& camera() { return object("MainCamera"); }
};

struct PoseCase {
  engine::Vec3 horseRotation;
  friend void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << "horse (" << c.horseRotation.x << ", " << c.horseRotation.y << ", " << c.horseRotation.z
        << ")";
  }
};

class FollowPoses : public FollowCamera, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(FollowPoses, SettlesBehindAndAboveLookingAtTheHorseWhateverItsPitchAndRoll) {
  const engine::Vec3 horse{10, 2, 5};
  loadFollow(horse, GetParam().horseRotation);
  frames(600);
  // The poses in the list share the heading 40 (400 is 40 plus a full turn), so one place serves
  // them all: about (3.57, 7, -2.66). Pitch and roll of the horse must not enter it.
  const float heading = glm::radians(40.0f);
  const engine::Vec3 expected =
      horse - engine::Vec3(std::sin(heading), 0, std::cos(heading)) * 10.0f + engine::Vec3(0, 5, 0);
  const engine::Vec3 at = camera().position();
  EXPECT_NEAR(at.x, expected.x, 1e-3f);
  EXPECT_NEAR(at.y, expected.y, 1e-3f);
  EXPECT_NEAR(at.z, expected.z, 1e-3f);
  const engine::Vec3 toHorse = glm::normalize(horse - at);
  EXPECT_NEAR(glm::dot(camera().forward(), toHorse), 1.0f, 1e-5f);
  EXPECT_NEAR(signedAngle(camera().eulerAngles().z), 0.0f, 1e-3f) << "no roll: world up is up";
}

INSTANTIATE_TEST_SUITE_P(HorsePoses, FollowPoses,
                         ::testing::Values(PoseCase{{0, 40, 0}}, PoseCase{{25, 40, 0}},
                                           PoseCase{{-30, 40, 15}}, PoseCase{{10, 400, -20}}));

TEST_F(FollowCamera, TurnsTheShortWayAcrossNorth) {
  loadFollow({0, 0, 0}, {0, 10, 0}, {0, 350, 0});
  frames(1);
  // The short way from 350 to 10 is +20 degrees, and a frame covers 3 x dt of it: 20 x 3 / 60 = 1,
  // giving 351. The long way would give 333.
  EXPECT_NEAR(camera().eulerAngles().y, 350.0f + 20.0f * 3.0f / 60.0f, 1e-3f);
  // As a signed angle the turn runs from -9 up to 10 without the jump from 360 to 0, so the loop
  // can simply check that it does not fall.
  float previous = signedAngle(camera().eulerAngles().y);
  for (int i = 0; i < 300; ++i) {
    frames(1);
    const float now = signedAngle(camera().eulerAngles().y);
    ASSERT_GE(now, previous - 1e-4f) << "always turning toward +10, through 0";
    previous = now;
  }
  EXPECT_NEAR(previous, 10.0f, 1e-3f);
}

struct StepCase {
  float dt;
  float heading;  // after one frame, from 0 toward 90
  float height;   // after one frame, from 0 toward 5
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << "dt " << c.dt; }
};

class FollowSteps : public FollowCamera, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FollowSteps, DampingFactorsAreClampedToOne) {
  const StepCase c = GetParam();
  load(R"({"objects": [{"name": "Horse", "rotation": [0, 90, 0]},
    {"name": "MainCamera", "components": [{"type": "SmoothFollowCS", "target": "Horse"}]}]})");
  frames(1, c.dt);
  EXPECT_NEAR(camera().eulerAngles().y, c.heading, 1e-3f);
  EXPECT_NEAR(camera().position().y, c.height, 1e-4f);
  const float h = glm::radians(c.heading);
  // Only heading and height are damped. The distance of 10 is there in full after the first frame,
  // measured along the damped heading.
  EXPECT_NEAR(camera().position().x, -10.0f * std::sin(h), 1e-3f) << "horizontally exact";
  EXPECT_NEAR(camera().position().z, -10.0f * std::cos(h), 1e-3f);
}

// A frame covers 3 x dt of the heading and 2 x dt of the height: at 0.1 s that is 0.3 of 90 and
// 0.2 of 5. At 0.5 s the heading's factor would be 1.5 and swing past to 135; clamped to 1 it
// stops at 90.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FollowSteps,
                         ::testing::Values(StepCase{0.5f, 90.0f, 5.0f}, StepCase{1.0f, 90.0f, 5.0f},
                                           StepCase{1.0f / 60.0f, 4.5f, 5.0f * 2.0f / 60.0f},
                                           StepCase{0.1f, 27.0f, 1.0f}));

// A barn wall 4 units behind a horse facing +Z; the camera would stand 10 behind.
class FollowAtAWall : public FollowCamera {
 protected:
  // The line from the horse to the camera's free place at (0, 5, -10) crosses the wall at height
  // 2, well below its top at 6, so the view is blocked.
  void loadWall() {
    load(R"({"objects": [{"name": "Horse"},
      {"name": "Barn", "position": [0, 0, -4], "components": [
         {"type": "BoxCollider", "size": [20, 6, 0.5], "center": [0, 3, 0]}]},
      {"name": "MainCamera", "position": [0, 5, -10], "components": [
         {"type": "SmoothFollowCS", "target": "Horse"}]}]})");
  }
  float behind() { return -camera().position().z; }
};

TEST_F(FollowAtAWall, StandsInFrontOfTheWallLookingAtTheHorse) {
  loadWall();
  frames(120);
  // The wall is 0.5 thick, which puts its near face 4 - 0.25 = 3.75 behind the horse.
  EXPECT_LT(behind(), 3.75f) << "on the horse's side of the wall";
  EXPECT_GT(behind(), 2.5f) << "only a little before it";
  EXPECT_NEAR(camera().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(camera().forward(), glm::normalize(-camera().position())), 1.0f, 1e-5f);
}

TEST_F(FollowAtAWall, EasesBackOutWhenTheWallIsGone) {
  loadWall();
  frames(120);
  // Without the wall the camera has its full distance again, but it must get there gradually: less
  // than 1 unit in the first frame, not inward during the next 60, and settled 240 frames later.
  engine.scene().find("Barn")->setActive(false);
  float previous = behind();
  frames(1);
  EXPECT_LT(behind() - previous, 1.0f) << "no jump back to full distance";
  for (int i = 0; i < 60; ++i) {
    frames(1);
    ASSERT_GE(behind(), previous - 1e-4f) << "always going out";
    previous = behind();
  }
  frames(240);
  EXPECT_NEAR(behind(), 10.0f, 1e-3f);
  EXPECT_NEAR(camera().position().y, 5.0f, 1e-3f);
}

// The hedge is 2 high, and the straight line from the horse's origin to the camera passes it at
// only 0.75. A camera held in by that line alone would stay close behind the horse. Once out, it
// must also rest: switching between the near and the far place would show as a step above 0.02.
TEST_F(FollowCamera, LooksOverAHedgeHardBehindTheHorseAndRestsThere) {
  load(R"({"objects": [{"name": "Horse"},
      {"name": "Hedge", "position": [0, 0, -1.5], "components": [
         {"type": "BoxCollider", "size": [20, 2.0, 0.3], "center": [0, 1.0, 0]}]},
      {"name": "MainCamera", "position": [0, 5, -10], "components": [
         {"type": "SmoothFollowCS", "target": "Horse"}]}]})");
  frames(300);
  EXPECT_LT(camera().position().z, -9.9f) << "out at its distance, over the hedge";
  engine::Vec3 previous = camera().position();
  for (int i = 0; i < 120; ++i) {
    frames(1);
    ASSERT_LT(glm::length(camera().position() - previous), 0.02f) << "no hopping, frame " << i;
    previous = camera().position();
  }
}

TEST_F(FollowCamera, StaysPutWithoutATarget) {
  loadFollow({0, 0, 0}, {0, 0, 0}, {0, 20, 0}, false);
  frames(30);
  EXPECT_EQ(camera().position(), engine::Vec3(1, 2, 3));
  EXPECT_NEAR(camera().eulerAngles().y, 20.0f, 1e-4f);
  EXPECT_EQ(logCount("stopped"), 0) << "a missing target is no fault";
}

TEST_F(FollowCamera, StaysWhereItWasWhenTheTargetIsDestroyed) {
  loadFollow({0, 0, 0}, {0, 0, 0});
  frames(60);
  // The place to compare with is read one frame after the destroy call, so the test fixes only
  // that the camera does not move from then on.
  engine.scene().destroy(engine.scene().find("Horse").get());
  frames(1);
  const engine::Vec3 left = camera().position();
  frames(30);
  EXPECT_EQ(camera().position(), left);
}

}  // namespace
}  // namespace game::testing
