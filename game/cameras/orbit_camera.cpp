/*
 * Works in two stages: drags move the requested angles, and the smoothed angles chase them and set
 * the pose. It runs after the per-frame steps, so a target moved in those is followed without a
 * frame's delay.
 */
#include "game/cameras/orbit_camera.h"

#include "engine/core/services.h"
#include "game/cameras/clamp_angle.h"
#include "game/state/static_variables.h"

namespace game {

float OrbitCamera::ClampAngle(float angle, float min, float max) {
  return clampOrbitAngle(angle, min, max);
}

void OrbitCamera::onStart() {
  // This place lasts until the first update with a target; the rotation is left alone and supplies
  // the starting angles.
  transform().setPosition({466.1f, 3.9f, -25.3f});
  const engine::Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  // Our engine has no rigid bodies, so there is no physics rotation to freeze.
}

void OrbitCamera::onAfterFrame() {
  if (!target) return;
  const engine::Input& input = engine::input();
  if (input.touchCount() == 1 && input.touch(0).phase == engine::TouchPhase::Moved) {
    StaticVariables::isTouchScreen = true;
    touch = input.touch(0);
    x += touch.deltaPosition.x * xSpeed * 0.02f;
    y -= touch.deltaPosition.y * ySpeed * 0.02f;
  }
  const float dt = engine::deltaTime();
  // smoothDamp carries its speed from frame to frame in the velocity argument, so each angle needs
  // its own.
  xSmooth = engine::smoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
  ySmooth = engine::smoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
  ySmooth = ClampAngle(ySmooth, yMinLimit, yMaxLimit);
  const engine::Quat rotation = engine::quatFromEuler({ySmooth, xSmooth, 0.0f});
  posSmooth = target->position();
  transform().setRotation(rotation);
  transform().setPosition(rotation * engine::Vec3(0.0f, 0.0f, -distance) + posSmooth);
}

}  // namespace game
