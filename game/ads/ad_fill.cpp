/*
 * Counts requests and compares the rounded running total before and after each one.
 */
#include "game/ads/ad_fill.h"

#include <cmath>

namespace game {

bool FillSchedule::next() {
  const double before = std::floor(0.5 + static_cast<double>(requests_) * rate_);
  ++requests_;
  return std::floor(0.5 + static_cast<double>(requests_) * rate_) > before;
}

}  // namespace game
