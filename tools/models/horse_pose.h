// A pose of the horse's skeleton (one local rotation per joint plus the root's offset), its
// forward kinematics, and the leg solver the clips use to plant hooves on the ground.
//
// Angles are radians. pitch(a) is a rotation about +X: positive tips forward down, so on a
// hanging leg it swings the foot backward.
#pragma once
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/models/horse_rig.h"

namespace tools::horse {

struct Pose {
  std::array<glm::quat, kJointCount> rotation;
  glm::vec3 rootOffset{0.0f};  // added to the root's rest position

  Pose();
  void addPitch(int jointIndex, float radians);
  void addYaw(int jointIndex, float radians);
  void addRoll(int jointIndex, float radians);
};

glm::quat pitchRotation(float radians);

// World matrices of all joints.
std::array<glm::mat4, kJointCount> worldMatrices(const Pose& pose);

// Turns the root by `pitch` about a world point that should stay put (plus `lift` upward).
void pitchBodyAbout(Pose& pose, float pitch, const glm::vec3& pivot, const glm::vec3& lift);

// Local pitch angles of a leg's three joints.
struct LegAngles {
  float upper = 0.0f, lower = 0.0f, hoof = 0.0f;
};

LegAngles mix(const LegAngles& a, const LegAngles& b, float t);

// The angles that put the leg's ground point at `ground` (world) with the hoof pitched by
// `hoofPitch` in the world; the body joints of `pose` must be set already. A target out of
// reach gets the leg stretched toward it. Front knees bend forward, hind hocks backward.
LegAngles reachGround(const Pose& pose, const Leg& leg, const glm::vec3& ground, float hoofPitch);

void setLeg(Pose& pose, const Leg& leg, const LegAngles& angles);

// Where the leg's ground point is in the world for this pose.
glm::vec3 groundPoint(const Pose& pose, const Leg& leg);

}  // namespace tools::horse
