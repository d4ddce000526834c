/*
 * Turns Euler angles and directions into quaternions and back, and blends scalars, vectors, angles
 * and rotations. Callers pass degrees; the glm and trigonometric calls work in radians, so
 * conversion happens at the edges of each function. Results depend on the arguments alone, and
 * only smoothDamp changes one, its velocity.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which becomes 0 here.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Quat quatFromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 eulerFromQuat(Quat q) {
  q = glm::normalize(q);
  const Vec3 forward = q * kForward;
  const Vec3 up = q * kUp;
  const Vec3 right = q * kRight;
  // Rounding can carry the component just past 1, where asin gives NaN. The minus matches positive
  // pitch turning downward: 30 degrees gives forward.y = -0.5.
  const float sinPitch = std::clamp(-forward.y, -1.0f, 1.0f);
  const float pitch = std::asin(sinPitch);
  float heading;
  float roll;
  if (std::abs(sinPitch) < 0.99999f) {
    heading = std::atan2(forward.x, forward.z);
    // Both terms carry the cosine of the pitch, which cancels in atan2 but vanishes near vertical,
    // hence the other branch.
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: heading and roll turn about the same axis; keep roll 0.
    heading = std::atan2(-right.z, right.x);
    roll = 0.0f;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(heading)),
          wrapDegrees(glm::degrees(roll))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Up is parallel to forward: any right vector perpendicular to forward will do.
    r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

float clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

float repeat(float t, float length) {
  // floor rounds toward minus infinity, so negative t wraps upward: repeat(-30, 360) gives 330.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float lerp(float from, float to, float t) {
  return from + (to - from) * clamp01(t);
}

Vec3 lerp(Vec3 from, Vec3 to, float t) {
  return from + (to - from) * clamp01(t);
}

float lerpAngle(float from, float to, float t) {
  // From 350 to 10, -340 wraps to 20, so halfway gives 360; the result itself is not wrapped.
  float difference = repeat(to - from, 360.0f);
  if (difference > 180.0f) difference -= 360.0f;
  return from + difference * clamp01(t);
}

float wrap180(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

float headingDegrees(Vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

Quat slerp(Quat from, Quat to, float t) {
  // q and -q are the same rotation; a negative dot product means the other sign is nearer.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(glm::slerp(from, to, clamp01(t)));
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of exp(-x).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits the gap, and so the speed: from 0 toward 10 with smoothTime 0.5 and maxSpeed 4, change
  // becomes -2 and goal 2.
  change = std::clamp(change, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = goal + (change + temp) * decay;
  // Never pass the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

}  // namespace engine
