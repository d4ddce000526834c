#include "game/world/bob_and_spin.h"

#include <cmath>

#include "../game_fixture.h"
#include "game/world/world.h"

namespace game::testing {
namespace {

class Hover : public GameTest {
 protected:
  void registerTypes() override { registerWorldTypes(); }
  void SetUp() override {
    GameTest::SetUp();
    addScene("S", R"({"objects": [
      {"name": "A", "position": [2, 0.5, 3], "rotation": [0, 30, 0], "components": [
        {"type": "BobAndSpin", "bobHeight": 0.1, "bobSeconds": 1.8, "spinDegreesPerSecond": 70}]},
      {"name": "B", "position": [9, 0.5, -4], "components": [
        {"type": "BobAndSpin", "bobHeight": 0.1, "bobSeconds": 1.8, "spinDegreesPerSecond": 70}]}]})");
    EXPECT_TRUE(engine.loadSceneNow("S")) << lastError;
  }
  engine::Transform& object(const char* name) { return engine.scene().find(name)->transform(); }
  static float headingOf(const engine::Transform& t) {
    const engine::Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  }
};

class HoverRates : public Hover, public ::testing::WithParamInterface<int> {};

// At 30, 60 and 120 frames a second the carrot is in the same place and turned the same way
// after the same game time: 70 degrees a second, bobbing within its height.
TEST_P(HoverRates, ThePoseDependsOnTheTimeNotOnTheFrameRate) {
  const int fps = GetParam();
  engine::Transform& a = object("A");
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 2 * fps; ++i) {
    frames(1, 1.0f / static_cast<float>(fps));
    lowest = std::min(lowest, a.position().y);
    highest = std::max(highest, a.position().y);
    EXPECT_FLOAT_EQ(a.position().x, 2.0f);
    EXPECT_FLOAT_EQ(a.position().z, 3.0f);
  }
  // Two seconds: more than one bob, so both ends were reached.
  EXPECT_NEAR(lowest, 0.4f, 0.003f);
  EXPECT_NEAR(highest, 0.6f, 0.003f);
  float expected = 30.0f + 70.0f * 2.0f;
  expected -= 360.0f * std::round(expected / 360.0f);
  EXPECT_NEAR(headingOf(a), expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rates, HoverRates, ::testing::Values(30, 60, 120));

TEST_F(Hover, ThirtyAndOneHundredTwentyFramesASecondGiveTheSamePose) {
  engine::Transform& a = object("A");
  frames(45, 1.0f / 30.0f);
  const engine::Vec3 at30 = a.position(), facing30 = a.forward();
  // A fresh scene, stepped four times as often to the same game time.
  ASSERT_TRUE(engine.loadSceneNow("S"));
  engine::Transform& b = object("A");
  frames(180, 1.0f / 120.0f);
  EXPECT_NEAR(b.position().y, at30.y, 1e-4f);
  EXPECT_NEAR(glm::dot(b.forward(), facing30), 1.0f, 1e-6f);
}

TEST_F(Hover, NeighboursBobOutOfStep) {
  float apart = 0.0f;
  for (int i = 0; i < 108; ++i) {  // one bob
    frames(1);
    apart = std::max(apart, std::abs(object("A").position().y - object("B").position().y));
  }
  EXPECT_GT(apart, 0.02f);
}

}  // namespace
}  // namespace game::testing
