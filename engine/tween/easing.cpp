/*
 * Clamps progress to 0..1 and evaluates one closed formula per curve.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::ElasticOut: {
      // Overshoots, rings and settles: a decaying sine over the remaining distance.
      if (t <= 0.0f || t >= 1.0f) return t;
      // The quarter-period shift starts the sine at -1, so the curve leaves from 0 and first
      // crosses 1 at t = 0.075.
      constexpr float period = 0.3f;
      return std::pow(2.0f, -10.0f * t) *
                 std::sin((t - period / 4.0f) * (2.0f * 3.14159265f) / period) +
             1.0f;
    }
    case Ease::QuadOut:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::QuadInOut:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

}  // namespace engine
