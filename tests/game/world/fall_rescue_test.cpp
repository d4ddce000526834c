// A horse that rides off the end of the ground is put back where it last stood, once per fall,
// with one log line naming the scene and the places, at any frame rate.
#include <algorithm>
#include <cstdio>

#include "../game_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"
#include "game/world/world.h"

namespace game {
namespace {

// Rides ahead for a while, then stands: enough to leave the small floor once.
class Rider : public engine::Component {
 public:
  float speed = 6.0f;
  float seconds = 0.5f;
  void onFrame() override {
    if (ridden_ >= seconds) return;
    ridden_ += engine::deltaTime();
    getComponent<engine::CharacterController>()->move({speed * engine::deltaTime(), 0, 0});
  }

 private:
  float ridden_ = 0.0f;
};

// A floor ending at x = 5, and a horse at x = 3 riding toward its end.
constexpr const char* kHole = R"({"objects": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}]},
  {"name": "Horse", "position": [3, 0, 0], "components": [
     {"type": "CharacterController", "radius": 0.45, "height": 1.8, "center": [0, 0.95, 0],
      "stepOffset": 0.35, "gravity": 25},
     {"type": "FallRescue"},
     {"type": "Rider"}]}
]})";

class FallRescueTest : public testing::GameTest, public ::testing::WithParamInterface<float> {
 protected:
  void registerTypes() override {
    registerWorldTypes();
    engine::registerType<Rider>("Rider");
  }
};

TEST_P(FallRescueTest, PutsTheHorseBackWhereItLastStoodOnce) {
  addScene("Hole", kHole);
  ASSERT_TRUE(engine.loadSceneNow("Hole")) << lastError;
  const float dt = GetParam();
  float lowest = 0.0f;
  engine::GameObject& horse = *engine.scene().findPath("Horse");
  for (float t = 0.0f; t < 3.0f; t += dt) {
    engine.runFrame(dt);
    lowest = std::min(lowest, horse.transform().position().y);
  }
  const engine::Vec3 at = horse.transform().position();
  EXPECT_LT(lowest, -5.0f) << "it did fall";
  // Standing on the floor: the capsule's bottom (0.05 above its feet) on the top at y = 0.
  EXPECT_NEAR(at.y, -0.05f, 0.06f);
  EXPECT_GT(at.x, 4.0f) << "where it last stood: near the floor's end, a radius short of it";
  EXPECT_LT(at.x, 5.0f);
  EXPECT_TRUE(horse.findComponent<engine::CharacterController>()->isGrounded());
  ASSERT_EQ(logCount("fell off the world"), 1);
  EXPECT_EQ(logCount("Horse fell off the world in Hole at ("), 1);
  char back[64];
  std::snprintf(back, sizeof back, "; put back at (%.1f, ", static_cast<double>(at.x));
  EXPECT_EQ(logCount(back), 1) << logLines.back();
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FallRescueTest,
                         ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f));

}  // namespace
}  // namespace game
