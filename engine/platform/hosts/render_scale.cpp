#include "engine/platform/hosts/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

double RenderScale::pixelsPerCssPixel(double devicePixelRatio) const {
  return std::min(devicePixelRatio, cap_);
}

bool RenderScale::frameTook(double seconds, double devicePixelRatio) {
  if (seconds > kHitchSeconds) return false;
  seconds_ += seconds;
  if (++frames_ < kWindowFrames) return false;
  const double mean = seconds_ / frames_;
  frames_ = 0;
  seconds_ = 0.0;
  if (mean <= kSlowFrameSeconds) return false;
  // A frame's cost goes with its pixels, the square of the scale: aim straight for the rate
  // wanted, by a fifth at least and by half at most.
  const double step = std::clamp(std::sqrt(kSlowFrameSeconds / mean), 0.5, 0.8);
  const double now = pixelsPerCssPixel(devicePixelRatio);
  const double lowered = std::max(std::min(kMinScale, devicePixelRatio), now * step);
  if (lowered >= now) return false;
  cap_ = lowered;
  return true;
}

}  // namespace engine
