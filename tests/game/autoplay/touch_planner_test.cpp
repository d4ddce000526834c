#include "game/autoplay/touch_planner.h"

#include <cmath>

#include "../game_fixture.h"
#include "game/game_types.h"

namespace game {
namespace {

constexpr float kReach = 0.0873f;
// The levels' touch stick: reach 0.09, playerSpeed 3; plans push it just inside the reach.
const TouchStickModel kModel{{StickKind::Touch, 0.09f, 3.0f}, kReach};

// The planner's model must move a horse as the touch joystick does: a horse on open ground,
// the knob held at an offset for half a second, against the model stepped as many frames.
class TouchStickModelCheck : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
};

TEST_F(TouchStickModelCheck, FollowsTheTouchJoystick) {
  // Knob offsets in screen heights (side, forward): straight, a gentle and a hard turn.
  const engine::Vec2 offsets[] = {{0.0f, kReach}, {0.03f, 0.082f}, {-0.082f, 0.03f}};
  for (const engine::Vec2 offset : offsets) {
    addScene("Ride", R"({"objects": [
      {"name": "Ground", "components": [{"type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0]}]},
      {"name": "Horse", "components": [{"type": "CharacterController", "center": [0, 1, 0]},
                                       {"type": "Animation", "loopingClips": ["Idle", "Trot", "Gallop"]}]},
      {"name": "MainCamera", "active": false},
      {"name": "Knob", "position": [0.15, 0.25, 0], "components": [{"type": "ScreenImage"},
        {"type": "PlayerJoyStick", "player": "Horse", "MainCamera": "MainCamera",
         "maxJoyDelta": 0.09, "playerSpeed": 3}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Ride")) << lastError;
    useStandInModel();
    frames(1);
    const engine::Vec2 rest{0.15f * 960.0f, 0.25f * 640.0f};
    engine.input().touchEvent(engine::RawTouch::Down, 0, rest);
    frames(1);
    engine.input().touchEvent(engine::RawTouch::Move, 0, rest + offset * 640.0f);
    engine::Transform& horse = engine.scene().findPath("Horse")->transform();
    HorsePose model{horse.position().x, horse.position().z, glm::radians(horse.eulerAngles().y)};
    frames(30);
    for (int i = 0; i < 30; ++i) model = stepHorse(model, offset, kModel);
    const float heading = glm::degrees(model.heading);
    EXPECT_NEAR(std::remainder(horse.eulerAngles().y - heading, 360.0f), 0.0f, 0.1f)
        << offset.x << ", " << offset.y;
    EXPECT_NEAR(horse.position().x, model.x, 0.02f) << offset.x << ", " << offset.y;
    EXPECT_NEAR(horse.position().z, model.z, 0.02f) << offset.x << ", " << offset.y;
    engine.input().touchEvent(engine::RawTouch::Up, 0, rest);
    frames(1);
  }
}

struct PlanCase {
  const char* what;
  engine::Vec2 carrot;
  std::vector<GroundObstacle> obstacles;
  int side;  // the sign of the knob's sideways share the plan must have
  friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }
};

class Plans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plans, SteerTowardTheCarrotAndRoundWhatIsInTheWay) {
  const PlanCase& c = GetParam();
  const engine::Vec2 knob = planKnob({0.0f, 0.0f, 0.0f}, c.carrot, c.obstacles, kModel);
  EXPECT_NEAR(glm::length(knob), kReach, 1e-4f) << "just inside the reach: a gallop";
  if (c.side == 0) {
    EXPECT_NEAR(knob.x, 0.0f, 1e-4f) << c.what;
  } else {
    EXPECT_GT(knob.x * static_cast<float>(c.side), 1e-3f) << c.what;
  }
}

// A fence across the way at z, from x = centre - 2 to centre + 2.
GroundObstacle fence(float z, float centre = 0.0f) {
  GroundObstacle f;
  f.box = true;
  f.at = {centre, z};
  f.half = {2.0f, 0.15f};
  return f;
}

INSTANTIATE_TEST_SUITE_P(Table, Plans,
                         ::testing::Values(PlanCase{"straight ahead", {0.0f, 12.0f}, {}, 0},
                                           PlanCase{"ahead on the right", {4.0f, 12.0f}, {}, 1},
                                           PlanCase{"behind on the left", {-3.0f, -6.0f}, {}, -1},
                                           PlanCase{
                                               "a fence across the way, shorter round on the right",
                                               {0.0f, 12.0f},
                                               {fence(4.0f, -1.0f)},
                                               1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Plans, NeverRideIntoAFenceAcrossTheWay) {
  // Follow the plan frame by frame from in front of a fence: the horse goes round it.
  const std::vector<GroundObstacle> obstacles = {fence(4.0f)};
  HorsePose pose{0.0f, 0.0f, 0.0f};
  bool reached = false;
  for (int frame = 0; frame < 600 && !reached; ++frame) {
    pose = stepHorse(pose, planKnob(pose, {0.0f, 12.0f}, obstacles, kModel), kModel);
    EXPECT_FALSE(std::abs(pose.x) < 2.0f && std::abs(pose.z - 4.0f) < 0.15f)
        << "through the fence at frame " << frame;
    reached = glm::length(engine::Vec2(pose.x, pose.z - 12.0f)) < 1.4f;
  }
  EXPECT_TRUE(reached) << "the carrot beyond the fence is reached";
}

}  // namespace
}  // namespace game
