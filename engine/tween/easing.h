// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
#pragma once

namespace engine {

enum class Ease { Linear, ElasticOut, QuadOut, QuadInOut };

float ease(Ease curve, float t);

}  // namespace engine
