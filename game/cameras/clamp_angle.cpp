/*
 * Limits a pitch without state: between -20 and 80, -350 gives -20, not 10.
 */
#include "game/cameras/clamp_angle.h"

namespace game {

float clampOrbitAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

}  // namespace game
