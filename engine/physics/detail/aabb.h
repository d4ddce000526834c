// Axis-aligned bounding box in world space, the currency of the broad phase.
#pragma once
#include <utility>

#include <glm/glm.hpp>

namespace engine::physics::detail {

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  bool overlaps(const Aabb& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
           max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
  }
  Aabb expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
  Aabb merged(const Aabb& other) const {
    return {glm::min(min, other.min), glm::max(max, other.max)};
  }
  // Whether the ray origin + t * direction meets the box for some t in [0, maxT].
  bool hitByRay(glm::vec3 origin, glm::vec3 inverseDirection, float maxT) const {
    float t0 = 0.0f;
    float t1 = maxT;
    for (int axis = 0; axis < 3; ++axis) {
      float near = (min[axis] - origin[axis]) * inverseDirection[axis];
      float far = (max[axis] - origin[axis]) * inverseDirection[axis];
      if (near > far) std::swap(near, far);
      // NaN (zero direction on the slab's edge) compares false and leaves the range as it was.
      if (near > t0) t0 = near;
      if (far < t1) t1 = far;
      if (t0 > t1) return false;
    }
    return true;
  }
};

}  // namespace engine::physics::detail
