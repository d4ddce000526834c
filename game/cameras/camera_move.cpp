/*
 * Folds the frame's input into a heading, a pitch and a distance kept between frames, then derives
 * the camera's pose from them. onStart takes the angles from the scene's orientation, so the first
 * drag continues from there. In onFrame the pose comes last, after all input and the pitch limit.
 */
#include "game/cameras/camera_move.h"

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/math/math.h"
#include "engine/render/scene_components.h"
#include "game/cameras/clamp_angle.h"

namespace game {
namespace {
bool moved(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Moved;
}
}  // namespace

float CameraMove::ClampAngle(float angle, float min, float max) {
  return clampOrbitAngle(angle, min, max);
}

void CameraMove::onStart() {
  const engine::Vec3 angles = transform().eulerAngles();
  // The axes cross over: x holds the turn about the y axis and y the tilt about the x axis.
  x = angles.y;
  y = angles.x;
  // Our engine has no rigid bodies, so there is no physics rotation to freeze.
}

void CameraMove::onFrame() {
  if (!target || !gameObject().findComponent<engine::Camera>()) return;
  const engine::Input& input = engine::input();

  // Proportional zoom; the clamp comes before the pinch, which may overshoot for this frame.
  distance += input.axisScroll() * distance;
  if (distance < minDistance) {
    distance = minDistance;
  } else if (distance > maxDistance) {
    distance = maxDistance;
  }

  if (input.touchCount() == 1 && moved(input.touch(0))) {
    touch = input.touch(0);
    x += touch.deltaPosition.x * xSpeed * 0.02f;
    y -= touch.deltaPosition.y * ySpeed * 0.02f;
  }

  if (input.touchCount() >= 2 && (moved(input.touch(0)) || moved(input.touch(1)))) {
    const engine::Touch& touch0 = input.touch(0);
    const engine::Touch& touch1 = input.touch(1);
    curDist = glm::length(touch0.position - touch1.position);
    // Fingers sliding side by side have equal deltas, so relativeMove is 0 and the distance holds.
    const float relativeMove = glm::length(touch0.deltaPosition - touch1.deltaPosition);
    if (curDist > lastDist) {
      distance += relativeMove * pinchSpeed / 10.0f;
    } else {
      distance += relativeMove * pinchSpeed / -10.0f;
    }
    lastDist = curDist;
  }

  if (input.mouseHeld()) {
    x += input.axisMouseX() * xSpeed * 0.02f;
    y -= input.axisMouseY() * ySpeed * 0.02f;
  }

  // The limited value is stored back, so a drag away from a limit takes effect at once.
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const engine::Quat rotation = engine::quatFromEuler({y, x, 0.0f});
  const engine::Vec3 wanted = rotation * engine::Vec3(0.0f, 0.0f, -distance) + target->position();
  // The product is the share of the gap closed this frame: cameraSpeed 3 at 1/60 s closes 5
  // percent.
  transform().setPosition(engine::lerp(transform().position(), wanted,
                                       static_cast<float>(cameraSpeed) * engine::deltaTime()));
  transform().setRotation(rotation);
}

}  // namespace game
