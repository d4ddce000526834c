// TrailPath: the timed points of a ribbon that follows a moving object (a horse's leg).
//
// Call addPoint() every frame with the object's position and the current time. Points are
// kept at least minVertexDistance apart; the newest point follows the object until it has
// moved far enough, so the ribbon never lags behind. Points older than `time` seconds fall
// off the tail. points() gives each point with its age, 0 at the head to 1 at the tail, ready
// for a render frame's trail item. A disabled path forgets its points and collects none.
#pragma once
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

struct TrailPoint {
  glm::vec3 position{0.0f};
  float age = 0.0f;  // 0 newest .. 1 about to expire
};

class TrailPath {
 public:
  explicit TrailPath(float time = 0.5f, float minVertexDistance = 0.1f);

  void setTime(float seconds);
  float time() const { return time_; }
  void setMinVertexDistance(float distance);
  float minVertexDistance() const { return minVertexDistance_; }

  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // Adds (or moves the head to) a position at time `now` (seconds), then expires old points.
  void addPoint(glm::vec3 position, double now);
  // Drops points older than `time` and refreshes the ages; for frames without a new position.
  void expire(double now);
  void clear();

  // Oldest first, newest last, in the order they were laid down.
  std::span<const TrailPoint> points() const { return points_; }

 private:
  struct TimedPoint {
    glm::vec3 position;
    double time;
  };
  std::vector<TimedPoint> timed_;
  std::vector<TrailPoint> points_;
  float time_;
  float minVertexDistance_;
  bool enabled_ = true;
};

}  // namespace engine
