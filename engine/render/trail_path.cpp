#include "engine/render/trail_path.h"

#include <algorithm>

namespace engine {

TrailPath::TrailPath(float time, float minVertexDistance)
    : time_(std::max(time, 0.0f)), minVertexDistance_(std::max(minVertexDistance, 0.0f)) {}

void TrailPath::setTime(float seconds) {
  time_ = std::max(seconds, 0.0f);
}

void TrailPath::setMinVertexDistance(float distance) {
  minVertexDistance_ = std::max(distance, 0.0f);
}

void TrailPath::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_) clear();
}

void TrailPath::clear() {
  timed_.clear();
  points_.clear();
}

void TrailPath::addPoint(glm::vec3 position, double now) {
  if (!enabled_) return;
  const std::size_t count = timed_.size();
  // The head is provisional while it is still close to the point before it: it follows the
  // object instead of piling up points, and becomes fixed once it is far enough away.
  const bool headIsProvisional =
      count >= 2 &&
      glm::distance(timed_[count - 2].position, timed_[count - 1].position) < minVertexDistance_;
  if (headIsProvisional) {
    timed_.back() = {position, now};
  } else if (count == 0 || timed_.back().position != position) {
    timed_.push_back({position, now});
  } else {
    timed_.back().time = now;
  }
  expire(now);
}

void TrailPath::expire(double now) {
  const auto firstAlive = std::find_if(timed_.begin(), timed_.end(), [&](const TimedPoint& p) {
    return now - p.time <= static_cast<double>(time_);
  });
  timed_.erase(timed_.begin(), firstAlive);

  points_.resize(timed_.size());
  for (std::size_t i = 0; i < timed_.size(); ++i) {
    const double age = time_ > 0.0f ? (now - timed_[i].time) / static_cast<double>(time_) : 1.0;
    points_[i] = {timed_[i].position, static_cast<float>(std::clamp(age, 0.0, 1.0))};
  }
}

}  // namespace engine
