/*
 * Interpolates the height of a terrain grid at a point and builds Shape values, each factory
 * setting its type tag and that type's fields over the defaults.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/body.h"

namespace engine::physics {

float HeightField::heightAt(float x, float z) const {
  // Tested before the clamps: with no columns the upper bound would fall below the lower, and
  // columns - 2 would index before the grid.
  if (columns < 2 || rows < 2 || cellSize <= 0.0f ||
      heights.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
    return 0.0f;
  }
  float gx = std::clamp(x / cellSize, 0.0f, static_cast<float>(columns - 1));
  float gz = std::clamp(z / cellSize, 0.0f, static_cast<float>(rows - 1));
  // The far edge belongs to the last cell: with 5 columns, gx = 4 gives cx = 3 and fx = 1, so cx +
  // 1 stays in the row.
  int cx = std::min(static_cast<int>(gx), columns - 2);
  int cz = std::min(static_cast<int>(gz), rows - 2);
  float fx = gx - static_cast<float>(cx);
  float fz = gz - static_cast<float>(cz);
  auto at = [&](int c, int r) { return heights[static_cast<size_t>(r) * columns + c]; };
  float h00 = at(cx, cz), h10 = at(cx + 1, cz), h01 = at(cx, cz + 1), h11 = at(cx + 1, cz + 1);
  // Same split as the collision triangles: the diagonal runs from (0, 0) to (1, 1).
  if (fx >= fz) return h00 + fx * (h10 - h00) + fz * (h11 - h10);
  // At fx = 0.25, fz = 0.75 this weighs h00 by 0.25, h01 by 0.5 and h11 by 0.25.
  return h00 + fz * (h01 - h00) + fx * (h11 - h01);
}

Shape Shape::box(glm::vec3 halfExtents, glm::vec3 center) {
  Shape s;
  s.type = ShapeType::Box;
  s.halfExtents = halfExtents;
  s.center = center;
  return s;
}

Shape Shape::sphere(float radius, glm::vec3 center) {
  Shape s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

Shape Shape::capsule(float radius, float height, glm::vec3 center) {
  Shape s;
  s.type = ShapeType::Capsule;
  s.radius = radius;
  s.height = height;
  s.center = center;
  return s;
}

Shape Shape::heightField(std::shared_ptr<const HeightField> field) {
  Shape s;
  s.type = ShapeType::HeightField;
  s.field = std::move(field);
  return s;
}

}  // namespace engine::physics
