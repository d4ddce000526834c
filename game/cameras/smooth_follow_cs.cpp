#include "game/cameras/smooth_follow_cs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/services.h"
#include "engine/math/math.h"
#include "game/cameras/camera_sight.h"
#include "game/state/settings.h"

namespace game {
namespace {

constexpr float kDipSeconds = 0.35f;

float horizontalDistance(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void SmoothFollowCS::dip(float depth) {
  if (setting(Setting::ReduceMotion)) return;
  dipDepth_ = depth;
  dipAge_ = 0.0f;
}

void SmoothFollowCS::onAfterFrame() {
  if (!target) return;
  engine::Transform& camera = transform();
  const float dt = engine::deltaTime();

  const float wantedRotationAngle = target->eulerAngles().y;
  const float wantedHeight = target->position().y + height;
  float currentRotationAngle = camera.eulerAngles().y;
  float currentHeight = camera.position().y + dipOffset_;  // the damped height, undipped

  currentRotationAngle = engine::lerpAngle(currentRotationAngle, wantedRotationAngle,
                                           cameraDamping(rotationDamping) * dt);
  currentHeight = engine::lerp(currentHeight, wantedHeight, cameraDamping(heightDamping) * dt);
  const engine::Quat currentRotation = engine::quatFromEuler({0.0f, currentRotationAngle, 0.0f});

  // The first frame stands at `distance` at once. Brought in later by an obstacle, or given the
  // camera back close by the free-look camera, it eases back out instead of jumping.
  const long frame = engine::time().frame;
  if (placedFrame_ < 0) {
    behind_ = distance;
  } else if (frame != placedFrame_ + 1) {
    behind_ = horizontalDistance(camera.position(), target->position());
  }
  behind_ = std::min(distance, engine::lerp(behind_, distance, cameraDamping(heightDamping) * dt));

  engine::Vec3 wanted = target->position() - currentRotation * engine::kForward * behind_;
  wanted.y = currentHeight;
  dipOffset_ = 0.0f;
  if (dipAge_ < kDipSeconds) {
    // Down fast, back up slower: the rider's knees taking the landing.
    dipOffset_ = dipDepth_ * std::sin(glm::pi<float>() * std::sqrt(dipAge_ / kDipSeconds));
    wanted.y -= dipOffset_;
    dipAge_ += dt;
  }
  standCamera(camera, *target, wanted);
  behind_ = std::min(behind_, horizontalDistance(camera.position(), target->position()));
  placedFrame_ = frame;
}

}  // namespace game
