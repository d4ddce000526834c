// Steering for the touch joystick by looking ahead. Pushed sideways, that knob turns the horse
// and steps it aside at once, so aiming at a carrot and turning by the error circles round it.
// Its motion is simple, though (the knob's sideways share turns the horse so much a frame, then
// the knob moves it along its own axes), so every pair of knob angles is tried a second ahead
// and the first of the best pair taken: the one that reaches the carrot soonest, or else comes
// nearest, without running into anything on the way.
//
//   TouchStickModel model{stick.maxJoyDelta * 0.97f, stick.playerSpeed};
//   auto obstacles = obstaclesNear(scene, horsePosition, &horseObject);
//   engine::Vec2 knob = planKnob({x, z, heading}, carrotXZ, obstacles, model);  // side, forward
#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/math.h"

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
  float reach;        // knob offset in screen fractions; above 0.07 the horse gallops
  float playerSpeed;  // the stick's own field
  float frameSeconds = 1.0f / 60.0f;
};

struct HorsePose {
  float x, z;
  float heading;  // radians, 0 along +z, growing toward +x
};

// One frame of the touch stick's motion with the knob at `knob` (side, forward).
HorsePose stepHorse(const HorsePose& pose, engine::Vec2 knob, const TouchStickModel& model);

// The knob offset (side, forward, in screen fractions) to hold now.
engine::Vec2 planKnob(const HorsePose& start, engine::Vec2 target,
                      const std::vector<GroundObstacle>& obstacles, const TouchStickModel& model);

}  // namespace game
