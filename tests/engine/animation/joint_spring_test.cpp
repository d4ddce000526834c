// JointSpring: joints trail a turn of their body and catch up, alike at any frame rate, never
// further behind than the limit, and never drifting from a pose nothing rewrites.
#include "engine/animation/joint_spring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../core/core_fixture.h"

namespace engine {
namespace {

// A body with a two-joint chain hanging behind it; each frame a poser may set the first joint's
// local rotation, as an animation does.
class Poser : public Component {
 public:
  bool active = false;
  Quat pose{1.0f, 0.0f, 0.0f, 0.0f};
  void onFrame() override {
    if (active) transform().child(0).setLocalRotation(pose);
  }
};

float yawOf(const Transform& t) {
  const Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

class JointSpringTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerJointSpring();
    registerType<Poser>("Poser");
    addScene("S", R"({"objects": [{"name": "Body", "components": [
        {"type": "JointSpring", "joints": ["Tip", "Root"], "frequency": 2.0, "maxAngle": 40},
        {"type": "Poser"}],
      "children": [{"name": "Root", "position": [0, 1, -1],
                    "children": [{"name": "Tip", "position": [0, -0.5, -0.2]}]}]}]})");
    load();
  }

  void load() {
    ASSERT_TRUE(engine.loadSceneNow("S"));
    body = &engine.scene().find("Body")->transform();
    root = &engine.scene().find("Root")->transform();
    tip = &engine.scene().find("Tip")->transform();
    frames(1);
  }

  // Turns the body by `degrees` at once, then runs `seconds` at `fps`; the joints' yaws.
  std::pair<float, float> turnAndRun(float degrees, float seconds, float fps) {
    body->setRotation(quatFromEuler({0.0f, degrees, 0.0f}));
    frames(static_cast<int>(std::lround(seconds * fps)), 1.0f / fps);
    return {yawOf(*root), yawOf(*tip)};
  }

  Transform* body = nullptr;
  Transform* root = nullptr;
  Transform* tip = nullptr;
};

TEST_F(JointSpringTest, TrailsATurnTipMostThenCatchesUp) {
  const auto [rootSoon, tipSoon] = turnAndRun(60.0f, 0.1f, 60.0f);
  EXPECT_GT(rootSoon, 1.0f) << "the root has begun to follow";
  EXPECT_LT(rootSoon, 50.0f) << "but lags the body";
  EXPECT_LT(tipSoon, rootSoon) << "the tip trails its parent";
  frames(180);
  EXPECT_NEAR(yawOf(*root), 60.0f, 0.5f);
  EXPECT_NEAR(yawOf(*tip), 60.0f, 0.5f);
}

TEST_F(JointSpringTest, MovesAlikeAtAnyFrameRate) {
  const auto at30 = turnAndRun(60.0f, 0.2f, 30.0f);
  load();
  const auto at240 = turnAndRun(60.0f, 0.2f, 240.0f);
  EXPECT_NEAR(at30.first, at240.first, 0.5f);
  EXPECT_NEAR(at30.second, at240.second, 1.0f);
}

TEST_F(JointSpringTest, NeverTrailsFurtherThanTheLimit) {
  const auto [rootYaw, tipYaw] = turnAndRun(150.0f, 1.0f / 60.0f, 60.0f);
  EXPECT_GE(rootYaw, 150.0f - 40.5f);
  EXPECT_GE(tipYaw, rootYaw - 40.5f);
}

// A horse carries one spring for its tail and one for its mane: each holds its own joints to its
// own limit.
TEST_F(JointSpringTest, TwoSpringsOnOneBodyEachKeepTheirOwnLimit) {
  addScene("Two", R"({"objects": [{"name": "Horse", "components": [
        {"type": "JointSpring", "joints": ["Tail"], "frequency": 2.0, "maxAngle": 40},
        {"type": "JointSpring", "joints": ["Mane"], "frequency": 2.0, "maxAngle": 10}],
      "children": [{"name": "Tail", "position": [0, 1, -1]},
                   {"name": "Mane", "position": [0, 1.6, 0.6]}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Two"));
  frames(1);
  engine.scene().find("Horse")->transform().setRotation(quatFromEuler({0.0f, 150.0f, 0.0f}));
  frames(1);
  const float tail = yawOf(engine.scene().find("Tail")->transform());
  const float mane = yawOf(engine.scene().find("Mane")->transform());
  EXPECT_GE(tail, 150.0f - 40.5f);
  EXPECT_LT(tail, 150.0f - 30.0f) << "the tail trails by more than the mane may";
  EXPECT_GE(mane, 150.0f - 10.5f);
  EXPECT_LT(mane, 149.0f) << "and the mane trails too";
}

TEST_F(JointSpringTest, FollowsThePoseItIsGivenAndHoldsOneLeftAlone) {
  auto* poser = engine.scene().find("Body")->findComponent<Poser>();
  poser->active = true;
  poser->pose = quatFromEuler({0.0f, 30.0f, 0.0f});
  frames(240);
  EXPECT_NEAR(yawOf(*root), 30.0f, 0.5f) << "settles on the animated pose";
  poser->active = false;
  frames(240);
  EXPECT_NEAR(yawOf(*root), 30.0f, 0.5f) << "a pose nobody rewrites does not drift";
  EXPECT_NEAR(yawOf(*tip), 30.0f, 0.5f);
}

TEST_F(JointSpringTest, AMissingJointIsNamedOnceAndTheOthersStillMove) {
  addScene("Missing", R"({"objects": [{"name": "Horse", "components": [
        {"type": "JointSpring", "joints": ["Tail9", "Root"]}],
      "children": [{"name": "Root", "position": [0, 1, -1]}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Missing"));
  frames(3);
  EXPECT_EQ(logCount("JointSpring on Horse: no joint named Tail9"), 1);
  engine.scene().find("Horse")->transform().setRotation(quatFromEuler({0.0f, 60.0f, 0.0f}));
  frames(2);
  const float yaw = yawOf(engine.scene().find("Root")->transform());
  EXPECT_GT(yaw, 1.0f);
  EXPECT_LT(yaw, 59.0f);
}

}  // namespace
}  // namespace engine
