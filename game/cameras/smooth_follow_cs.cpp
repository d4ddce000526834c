/*
 * Eases heading and height toward the target's, then rebuilds the camera's place and view from
 * them. The camera's own transform holds the damped values between frames, so anything else that
 * moves it changes where the next step starts.
 */
#include "game/cameras/smooth_follow_cs.h"

#include "engine/core/services.h"
#include "engine/math/math.h"

namespace game {

void SmoothFollowCS::onAfterFrame() {
  if (!target) return;
  engine::Transform& camera = transform();
  const float dt = engine::deltaTime();

  const float wantedRotationAngle = target->eulerAngles().y;
  const float wantedHeight = target->position().y + height;
  float currentRotationAngle = camera.eulerAngles().y;
  float currentHeight = camera.position().y;

  // lerpAngle takes the short way round, from 350 to 10 through 0.
  currentRotationAngle =
      engine::lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * dt);
  currentHeight = engine::lerp(currentHeight, wantedHeight, heightDamping * dt);
  const engine::Quat currentRotation = engine::quatFromEuler({0.0f, currentRotationAngle, 0.0f});

  // Each placement reads back what the previous one left, as a parented camera would see it.
  camera.setPosition(target->position());
  camera.setPosition(camera.position() - currentRotation * engine::kForward * distance);
  const engine::Vec3 behind = camera.position();
  camera.setPosition({behind.x, currentHeight, behind.z});
  // Aiming comes last because the height change alters the needed pitch.
  camera.lookAt(target->position(), engine::kUp);
}

}  // namespace game
