/*
 * Turns joint rotations into world matrices and solves the leg angles that put a hoof on a chosen
 * point. Body joints have to be posed first, because reachGround reads the world matrix of the
 * leg's parent joint and gives angles relative to it. Those angles can be blended with mix and are
 * written by setLeg, after which groundPoint runs the matrices forward to tell where the hoof
 * ended up.
 */
#include "tools/models/horse_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tools::horse {
namespace {

constexpr float kPi = 3.14159265358979f;

// Shifts an angle by whole turns into -pi..pi, so 3.5 becomes about -2.78.
float wrap(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

// Angle of a vector in the (z, y) plane; pitch(a) lowers it by a.
float planeAngle(const glm::vec3& v) {
  return std::atan2(v.y, v.z);
}

glm::vec3 restOffset(int index) {
  const JointInfo& j = joint(index);
  return j.parent < 0 ? j.rest : j.rest - joint(j.parent).rest;
}

}  // namespace

Pose::Pose() {
  rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Pose::addPitch(int jointIndex, float radians) {
  rotation[static_cast<std::size_t>(jointIndex)] =
      rotation[static_cast<std::size_t>(jointIndex)] * pitchRotation(radians);
}

// Yaw multiplies on the left and so turns about the parent's Y axis, while pitch and roll multiply
// on the right and turn about the joint's already rotated axes.
void Pose::addYaw(int jointIndex, float radians) {
  rotation[static_cast<std::size_t>(jointIndex)] =
      glm::angleAxis(radians, glm::vec3(0.0f, 1.0f, 0.0f)) *
      rotation[static_cast<std::size_t>(jointIndex)];
}

void Pose::addRoll(int jointIndex, float radians) {
  rotation[static_cast<std::size_t>(jointIndex)] =
      rotation[static_cast<std::size_t>(jointIndex)] *
      glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::quat pitchRotation(float radians) {
  return glm::angleAxis(radians, glm::vec3(1.0f, 0.0f, 0.0f));
}

std::array<glm::mat4, kJointCount> worldMatrices(const Pose& pose) {
  std::array<glm::mat4, kJointCount> world;
  // One pass is enough because each parent has a lower index than its children, so its matrix is
  // already filled in.
  for (int i = 0; i < kJointCount; ++i) {
    const JointInfo& j = joint(i);
    glm::vec3 offset = restOffset(i);
    if (i == Root) offset += pose.rootOffset;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) *
                            glm::mat4_cast(pose.rotation[static_cast<std::size_t>(i)]);
    world[static_cast<std::size_t>(i)] =
        j.parent < 0 ? local : world[static_cast<std::size_t>(j.parent)] * local;
  }
  return world;
}

// The root rests at the origin, so pivot - q * pivot cancels the pivot's movement and leaves only
// the lift. An earlier root rotation or offset is replaced.
void pitchBodyAbout(Pose& pose, float pitch, const glm::vec3& pivot, const glm::vec3& lift) {
  const glm::quat q = pitchRotation(pitch);
  pose.rotation[Root] = q;
  pose.rootOffset = pivot - q * pivot + lift;
}

LegAngles mix(const LegAngles& a, const LegAngles& b, float t) {
  return {a.upper + (b.upper - a.upper) * t, a.lower + (b.lower - a.lower) * t,
          a.hoof + (b.hoof - a.hoof) * t};
}

LegAngles reachGround(const Pose& pose, const Leg& leg, const glm::vec3& ground, float hoofPitch) {
  const int parent = joint(leg.upper).parent;
  const std::array<glm::mat4, kJointCount> world = worldMatrices(pose);
  const glm::mat4& parentWorld = world[static_cast<std::size_t>(parent)];
  const glm::vec3 forward = glm::vec3(parentWorld * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  const float parentPitch = std::atan2(-forward.y, forward.z);

  // Everything below is in the parent joint's frame, where rest vectors keep their values.
  const glm::vec3 groundLocal = glm::vec3(glm::inverse(parentWorld) * glm::vec4(ground, 1.0f));
  const glm::vec3 parentRest = joint(parent).rest;
  const glm::vec3 upper = joint(leg.upper).rest - parentRest;
  const glm::vec3 restBone1 = joint(leg.lower).rest - joint(leg.upper).rest;
  const glm::vec3 restBone2 = joint(leg.hoof).rest - joint(leg.lower).rest;
  const glm::vec3 restFoot = leg.ground - joint(leg.hoof).rest;
  const float footPitch = hoofPitch - parentPitch;
  // Steps back from the ground point through the pitched hoof to the fetlock, which the two bones
  // above must reach.
  const glm::vec3 fetlock = groundLocal - pitchRotation(footPitch) * restFoot;

  const float l1 = glm::length(glm::vec2(restBone1.z, restBone1.y));
  const float l2 = glm::length(glm::vec2(restBone2.z, restBone2.y));
  glm::vec2 reach(fetlock.z - upper.z, fetlock.y - upper.y);
  const float wanted = glm::length(reach);
  // Keeps the triangle from going flat, so the knee has a side to bend to: foreleg bones of about
  // 0.651 and 0.360 allow d from about 0.292 to 1.010.
  const float d = std::clamp(wanted, std::abs(l1 - l2) + 1e-3f, (l1 + l2) * 0.9995f);
  const glm::vec2 dir = wanted > 1e-6f ? reach / wanted : glm::vec2(0.0f, -1.0f);
  // The law of cosines gives the angle at the upper joint between the reach and the first bone.
  const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d), -1.0f, 1.0f);
  const float a = std::acos(cosA);
  // Rotating the reach direction by +a or -a in (z, y); the knee goes to the front (+z side of
  // the downward reach) for forelegs and to the back for hind legs.
  auto rotate = [](const glm::vec2& v, float angle) {
    return glm::vec2(v.x * std::cos(angle) - v.y * std::sin(angle),
                     v.x * std::sin(angle) + v.y * std::cos(angle));
  };
  glm::vec2 bone1 = rotate(dir, a);
  const glm::vec2 leftNormal(-dir.y, dir.x);  // (1, 0) = forward for a downward reach
  const bool kneeForward = glm::dot(bone1, leftNormal) > 0.0f;
  if (kneeForward != leg.front) bone1 = rotate(dir, -a);
  const glm::vec2 knee = bone1 * l1;
  const glm::vec2 bone2 = dir * d - knee;

  LegAngles out;
  // Both are pitches in the parent's frame: rest angle minus solved angle, because a positive
  // pitch lowers the angle. Each joint inherits the pitch above it, so the lower and hoof angles
  // subtract that.
  const float world1 = wrap(planeAngle(restBone1) - std::atan2(bone1.y, bone1.x));
  const float world2 = wrap(planeAngle(restBone2) - std::atan2(bone2.y, bone2.x));
  out.upper = world1;
  out.lower = wrap(world2 - world1);
  out.hoof = wrap(footPitch - world2);
  return out;
}

void setLeg(Pose& pose, const Leg& leg, const LegAngles& angles) {
  pose.rotation[static_cast<std::size_t>(leg.upper)] = pitchRotation(angles.upper);
  pose.rotation[static_cast<std::size_t>(leg.lower)] = pitchRotation(angles.lower);
  pose.rotation[static_cast<std::size_t>(leg.hoof)] = pitchRotation(angles.hoof);
}

glm::vec3 groundPoint(const Pose& pose, const Leg& leg) {
  const std::array<glm::mat4, kJointCount> world = worldMatrices(pose);
  // Joints rest unrotated, so this difference of rest positions is also the contact point in the
  // hoof joint's own frame.
  const glm::vec3 local = leg.ground - joint(leg.hoof).rest;
  return glm::vec3(world[static_cast<std::size_t>(leg.hoof)] * glm::vec4(local, 1.0f));
}

}  // namespace tools::horse
