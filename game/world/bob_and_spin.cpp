/*
 * Computes the whole pose each frame from the stored rest pose and the elapsed time, never from
 * the last frame's pose, so no error builds up.
 */
#include "game/world/bob_and_spin.h"

#include <cmath>

#include "engine/core/services.h"
#include "engine/core/transform.h"

namespace game {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

void BobAndSpin::onStart() {
  engine::Transform& t = transform();
  restPosition = t.localPosition();
  restRotation = t.localRotation();
  const engine::Vec3 at = t.position();
  const float spread = std::sin(at.x * 12.9898f + at.z * 78.233f) * 43758.547f;
  // Keeps only the fraction, so phase lies from 0 up to 1, also for a negative spread.
  phase = spread - std::floor(spread);
}

void BobAndSpin::onFrame() {
  elapsed += engine::deltaTime();
  // With phase 0, 0.45 s of a 1.8 s bob gives 0.25, the top.
  const double bobs = bobSeconds > 0.0f ? double(elapsed) / bobSeconds + phase : 0.0;
  const double turned = std::fmod(double(elapsed) * spinDegreesPerSecond, 360.0);
  engine::Transform& t = transform();
  t.setLocalPosition(
      restPosition +
      engine::Vec3(0.0f, bobHeight * static_cast<float>(std::sin(kTwoPi * bobs)), 0.0f));
  t.setLocalRotation(restRotation *
                     engine::quatFromEuler({0.0f, static_cast<float>(turned), 0.0f}));
}

}  // namespace game
