// PathCurve: a smooth curve through waypoints (Catmull-Rom), sampled by distance so a point
// moving along it at a constant rate moves at a constant speed.
#pragma once
#include <vector>

#include "engine/math/math.h"

namespace engine {

class PathCurve {
 public:
  enum class Kind { Linear, CatmullRom };
  PathCurve(std::vector<Vec3> waypoints, Kind kind, bool closed);

  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  // The point at a fraction 0..1 of the path's length.
  Vec3 pointAt(float fraction) const;
  // The unit direction of travel at a fraction of the length.
  Vec3 directionAt(float fraction) const;
  bool empty() const { return samples_.empty(); }

 private:
  Vec3 curvePoint(std::size_t segment, float t) const;

  std::vector<Vec3> points_;
  Kind kind_;
  bool closed_;
  std::vector<Vec3> samples_;
  std::vector<float> lengths_;  // cumulative, one per sample
};

}  // namespace engine
