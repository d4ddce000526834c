/*
 * The constructor flattens the waypoints into samples with the cumulative length at each, and
 * lookups search those lengths instead of evaluating the curve. Equal fractions therefore cover
 * equal distances along the samples. The two arrays must stay parallel, since one index serves
 * both.
 */
#include "engine/tween/path_curve.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kSamplesPerSegment = 24;
}

PathCurve::PathCurve(std::vector<Vec3> waypoints, Kind kind, bool closed)
    : points_(std::move(waypoints)), kind_(kind), closed_(closed) {
  if (points_.empty()) return;
  if (points_.size() == 1) {
    samples_ = {points_[0]};
    lengths_ = {0.0f};
    return;
  }
  // Closing adds a segment from the last waypoint back to the first: 4 waypoints give 4 segments
  // closed, 3 open.
  const std::size_t segments = closed_ ? points_.size() : points_.size() - 1;
  samples_.push_back(curvePoint(0, 0.0f));
  lengths_.push_back(0.0f);
  for (std::size_t s = 0; s < segments; ++s) {
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      const Vec3 p = curvePoint(s, static_cast<float>(i) / kSamplesPerSegment);
      lengths_.push_back(lengths_.back() + glm::length(p - samples_.back()));
      samples_.push_back(p);
    }
  }
}

Vec3 PathCurve::curvePoint(std::size_t segment, float t) const {
  const std::size_t n = points_.size();
  auto at = [&](long i) -> Vec3 {
    // Adding n brings a negative index back into range: with n = 4, -1 becomes 3.
    if (closed_) return points_[static_cast<std::size_t>((i % static_cast<long>(n) + n) % n)];
    // An open path repeats its end waypoint where an outer control point is missing.
    return points_[static_cast<std::size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
  };
  const long i = static_cast<long>(segment);
  const Vec3 p1 = at(i), p2 = at(i + 1);
  if (kind_ == Kind::Linear) return p1 + (p2 - p1) * t;
  const Vec3 p0 = at(i - 1), p3 = at(i + 2);
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vec3 PathCurve::pointAt(float fraction) const {
  if (samples_.empty()) return Vec3(0.0f);
  if (samples_.size() == 1 || length() <= 0.0f) return samples_.front();
  const float distance = std::clamp(fraction, 0.0f, 1.0f) * length();
  // Finds the first sample at or beyond the distance: with lengths 0, 2, 5 and distance 3, hi is 2
  // and t is 1/3.
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
  if (it == lengths_.begin()) return samples_.front();
  if (it == lengths_.end()) return samples_.back();
  const std::size_t hi = static_cast<std::size_t>(it - lengths_.begin());
  const float span = lengths_[hi] - lengths_[hi - 1];
  const float t = span > 0.0f ? (distance - lengths_[hi - 1]) / span : 0.0f;
  return samples_[hi - 1] + (samples_[hi] - samples_[hi - 1]) * t;
}

Vec3 PathCurve::directionAt(float fraction) const {
  constexpr float step = 0.002f;
  Vec3 a = pointAt(std::max(0.0f, fraction - step));
  Vec3 b = pointAt(std::min(1.0f, fraction + step));
  const Vec3 d = b - a;
  // Coincident points have no direction, and normalizing a zero vector would divide by zero.
  return glm::dot(d, d) > 1e-12f ? glm::normalize(d) : kForward;
}

}  // namespace engine
