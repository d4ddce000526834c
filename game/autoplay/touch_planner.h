// Steering for the touch joystick by looking ahead. Pushed sideways, that knob turns the horse
// and steps it aside at once, so aiming at a carrot and turning by the error circles round it.
// Its motion is simple, though (stick_motion.h: the knob turns the horse, then moves it along
// its own axes), so every pair of knob angles is tried a second ahead and the first of the
// best pair taken: the one that reaches the carrot soonest, or else comes nearest, without
// running into anything on the way.
//
//   TouchStickModel model{stick.settings(), stick.maxJoyDelta * 0.97f};
//   auto obstacles = obstaclesNear(scene, horsePosition, &horseObject);
//   engine::Vec2 knob = planKnob({x, z, heading}, carrotXZ, obstacles, model);  // side, forward
#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "game/horse/stick_motion.h"

namespace game {

// The solid things on the ground, as circles or turned boxes, seen from above (x, z).
struct GroundObstacle {
  engine::Vec2 at{0.0f};
  float radius = 0.0f;      // circles
  engine::Vec2 half{0.0f};  // boxes: half extents along their own axes
  float yaw = 0.0f;         // boxes: radians about y
  bool box = false;
};

// The colliders (not triggers) within `range` of `at`, except those of `rider` and its children.
std::vector<GroundObstacle> obstaclesNear(engine::Scene& scene, engine::Vec3 at,
                                          const engine::GameObject* rider, float range = 30.0f);

struct TouchStickModel {
  StickSettings stick;                // the touch stick's rules and authored values
  float push;                         // how far out the plans hold the knob, screen heights
  float frameSeconds = 1.0f / 60.0f;  // the look-ahead's step
};

struct HorsePose {
  float x, z;
  float heading;  // radians, 0 along +z, growing toward +x
};

// One step of the stick's motion (stick_motion.h) with the knob at `knob` (side, forward).
HorsePose stepHorse(const HorsePose& pose, engine::Vec2 knob, const TouchStickModel& model);

// The knob offset (side, forward, in screen heights) to hold now.
engine::Vec2 planKnob(const HorsePose& start, engine::Vec2 target,
                      const std::vector<GroundObstacle>& obstacles, const TouchStickModel& model);

}  // namespace game
