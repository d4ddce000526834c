// Ray against one placed shape. The ray is origin + t * direction with a unit direction and
// t in [0, maxT]; a ray starting inside a shape does not hit it, and a height field is hit from
// above only (it is solid below its surface).
#pragma once
#include <optional>

#include "engine/physics/detail/world_shape.h"

namespace engine::physics::detail {

struct ShapeHit {
  float t = 0.0f;
  glm::vec3 normal{0.0f};
};

std::optional<ShapeHit> rayBox(const BoxGeom& box, glm::vec3 origin, glm::vec3 direction,
                               float maxT);
std::optional<ShapeHit> rayCapsule(const CapsuleGeom& capsule, glm::vec3 origin,
                                   glm::vec3 direction, float maxT);
std::optional<ShapeHit> rayHeightField(const FieldGeom& field, glm::vec3 origin,
                                       glm::vec3 direction, float maxT);
std::optional<ShapeHit> rayShape(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction,
                                 float maxT);

}  // namespace engine::physics::detail
