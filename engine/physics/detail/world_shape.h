// A body's shape placed in the world: what the narrow phase works on. Spheres become capsules
// with a zero-length core, so there are three kinds only.
#pragma once
#include <optional>
#include <string>

#include "engine/physics/body.h"
#include "engine/physics/detail/aabb.h"

namespace engine::physics::detail {

enum class WorldKind { Box, Capsule, HeightField };

struct BoxGeom {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};  // columns are the box's local axes in world space
  glm::vec3 half{0.0f};
};

struct CapsuleGeom {
  glm::vec3 a{0.0f};  // core segment ends; equal for a sphere
  glm::vec3 b{0.0f};
  float radius = 0.0f;
};

struct HeightRange {
  float min = 0.0f;
  float max = 0.0f;
};

// Cells [x0, x1] x [z0, z1] of a height field, inclusive.
struct CellSpan {
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
  bool empty() const { return x1 < x0 || z1 < z0; }
};

struct FieldGeom {
  const HeightField* field = nullptr;
  glm::vec3 origin{0.0f};  // world position of the field's local origin
  glm::mat3 axes{1.0f};
  glm::vec3 scale{1.0f};  // positive per-axis scale
  HeightRange range;

  glm::vec3 toLocal(glm::vec3 world) const {
    return (glm::transpose(axes) * (world - origin)) / scale;
  }
  glm::vec3 directionToLocal(glm::vec3 world) const {
    return (glm::transpose(axes) * world) / scale;
  }
  glm::vec3 toWorld(glm::vec3 local) const { return origin + axes * (local * scale); }
  glm::vec3 normalToWorld(glm::vec3 localNormal) const {
    return glm::normalize(axes * (localNormal / scale));
  }
  // Cells whose footprint meets the world box; empty when it misses the field.
  CellSpan cellsUnder(const Aabb& worldBox) const;
  // The two triangles of a cell in local space, each wound so that its normal points up.
  void cellTriangles(int cellX, int cellZ, glm::vec3 (&triangles)[2][3]) const;
};

struct WorldShape {
  WorldKind kind = WorldKind::Box;
  Aabb bounds;
  BoxGeom box;
  CapsuleGeom capsule;
  FieldGeom field;
};

// Lowest and highest sample of a field (the caller keeps it so a pose change need not rescan).
HeightRange heightRange(const HeightField& field);
// Why the shape cannot be used, or nothing when it can.
std::optional<std::string> shapeProblem(const Shape& shape);
WorldShape placeShape(const Shape& shape, const Pose& pose, HeightRange fieldRange);

}  // namespace engine::physics::detail
