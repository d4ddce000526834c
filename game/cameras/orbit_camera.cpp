#include "game/cameras/orbit_camera.h"

#include <cmath>

#include "engine/core/services.h"
#include "game/cameras/camera_sight.h"
#include "game/cameras/clamp_angle.h"
#include "game/state/static_variables.h"

namespace game {

float OrbitCamera::ClampAngle(float angle, float min, float max) {
  return clampOrbitAngle(angle, min, max);
}

void OrbitCamera::onStart() {
  // The camera keeps its authored place: the view is taken from there (takeView).
  const engine::Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  // Our engine has no rigid bodies, so there is no physics rotation to freeze.
}

void OrbitCamera::takeView() {
  const engine::Vec3 offset = transform().position() - target->position();
  const float across = glm::length(engine::Vec2(offset.x, offset.z));
  x = glm::degrees(std::atan2(-offset.x, -offset.z));
  y = glm::degrees(std::atan2(offset.y, across));
  xSmooth = x;
  ySmooth = y;
  xVelocity = 0.0f;
  yVelocity = 0.0f;
}

void OrbitCamera::onAfterFrame() {
  if (!target) return;
  const engine::Input& input = engine::input();
  const bool dragged = input.touchCount() == 1 && input.touch(0).phase == engine::TouchPhase::Moved;
  if (dragged) StaticVariables::isTouchScreen = true;
  // Before the first drag the follow camera has the view; this one only listens.
  if (!StaticVariables::isTouchScreen) return;

  // Whenever it takes the camera over, it starts from the view it is given, not from 0.
  const long frame = engine::time().frame;
  if (frame != placedFrame_ + 1) takeView();
  placedFrame_ = frame;

  if (dragged) {
    touch = input.touch(0);
    x += touch.deltaPosition.x * xSpeed * 0.02f;
    y -= touch.deltaPosition.y * ySpeed * 0.02f;
  }
  const float dt = engine::deltaTime();
  xSmooth = engine::smoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
  ySmooth = engine::smoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
  ySmooth = ClampAngle(ySmooth, yMinLimit, yMaxLimit);
  const engine::Quat rotation = engine::quatFromEuler({ySmooth, xSmooth, 0.0f});
  posSmooth = target->position();
  standCamera(transform(), *target, rotation * engine::Vec3(0.0f, 0.0f, -distance) + posSmooth);
}

}  // namespace game
