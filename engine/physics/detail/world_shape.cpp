/*
 * Checks shape descriptions and turns them, with a pose, into the world-space geometry and bounds
 * that the overlap and ray tests work on. shapeProblem belongs before placeShape, which checks
 * nothing itself and follows the field pointer of a height field. Spheres become capsules with a
 * core of no length, so later code has three kinds to handle instead of four. For height fields it
 * also finds the cells under a world box and builds their triangles on demand from the samples.
 */
#include "engine/physics/detail/world_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::physics::detail {
namespace {

// Smallest scale a height field is placed with, so that a pose scale of zero does not flatten an
// axis and the mapping from world to local keeps an inverse.
constexpr float kMinScale = 1e-6f;

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string text(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

// Needs at least one point, because the first one seeds the box.
Aabb boundsOfPoints(const glm::vec3* points, int count) {
  Aabb box{points[0], points[0]};
  for (int i = 1; i < count; ++i) {
    box.min = glm::min(box.min, points[i]);
    box.max = glm::max(box.max, points[i]);
  }
  return box;
}

}  // namespace

// Scans every sample, so the result is passed into placeShape rather than worked out there at each
// placement.
HeightRange heightRange(const HeightField& field) {
  if (field.heights.empty()) return {};
  auto [low, high] = std::minmax_element(field.heights.begin(), field.heights.end());
  return {*low, *high};
}

// Returns a message for the first problem found, or nothing if the shape can be used. The order
// matters for height fields: the pointer is checked before it is followed, and the sample counts
// before they are multiplied.
std::optional<std::string> shapeProblem(const Shape& shape) {
  if (!finite(shape.center)) return "shape center is not finite";
  switch (shape.type) {
    case ShapeType::Box:
      // Zero is accepted, so a box may be flat.
      if (!finite(shape.halfExtents) || shape.halfExtents.x < 0.0f || shape.halfExtents.y < 0.0f ||
          shape.halfExtents.z < 0.0f) {
        return "box half extents must be finite and not negative";
      }
      return std::nullopt;
    case ShapeType::Sphere:
    case ShapeType::Capsule:
      if (!std::isfinite(shape.radius) || shape.radius <= 0.0f) {
        return "radius must be positive (got " + text(shape.radius) + ")";
      }
      if (shape.type == ShapeType::Capsule &&
          (!std::isfinite(shape.height) || shape.height < 0.0f)) {
        return "capsule height must not be negative (got " + text(shape.height) + ")";
      }
      return std::nullopt;
    case ShapeType::HeightField: {
      const HeightField* f = shape.field.get();
      if (f == nullptr) return "height field shape has no field";
      if (f->columns < 2 || f->rows < 2) {
        return "height field needs at least 2 x 2 samples (got " + std::to_string(f->columns) +
               " x " + std::to_string(f->rows) + ")";
      }
      if (!std::isfinite(f->cellSize) || f->cellSize <= 0.0f) {
        return "height field cell size must be positive (got " + text(f->cellSize) + ")";
      }
      // Widened before multiplying, so large counts do not overflow int. cellTriangles indexes
      // heights without a check and depends on this size being exact.
      size_t expected = static_cast<size_t>(f->columns) * static_cast<size_t>(f->rows);
      if (f->heights.size() != expected) {
        return "height field has " + std::to_string(f->heights.size()) + " heights, expected " +
               std::to_string(f->columns) + " x " + std::to_string(f->rows) + " = " +
               std::to_string(expected);
      }
      for (float h : f->heights) {
        if (!std::isfinite(h)) return "height field holds a height that is not finite";
      }
      return std::nullopt;
    }
  }
  return "unknown shape type";
}

// The cells whose triangles could touch a world box. The result may include cells the box misses,
// as the box is turned into local space and boxed again there, but it leaves out none that it
// covers.
CellSpan FieldGeom::cellsUnder(const Aabb& worldBox) const {
  glm::vec3 corners[8];
  // The three low bits of i choose min or max on X, Y and Z, which gives all eight corners.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner{(i & 1) ? worldBox.max.x : worldBox.min.x,
                     (i & 2) ? worldBox.max.y : worldBox.min.y,
                     (i & 4) ? worldBox.max.z : worldBox.min.z};
    corners[i] = toLocal(corner);
  }
  Aabb local = boundsOfPoints(corners, 8);
  // Wholly above the highest sample or below the lowest, so no triangle can be reached.
  if (local.max.y < range.min || local.min.y > range.max) return {};
  float cell = field->cellSize;
  auto lastCellX = static_cast<float>(field->columns - 2);
  auto lastCellZ = static_cast<float>(field->rows - 2);
  // Off the grid on some side. This has to be ruled out before the clamp below, which would
  // otherwise pull a distant box onto the border cells.
  if (local.max.x < 0.0f || local.max.z < 0.0f || local.min.x > (lastCellX + 1.0f) * cell ||
      local.min.z > (lastCellZ + 1.0f) * cell) {
    return {};
  }
  // Inclusive cell indices. With 5 columns and cells of 2 the last cell is 3, so local x from -1
  // to 5 gives floors of -1 and 2, clamped to 0 and 2. Clamping before the cast keeps huge values
  // within int.
  CellSpan span;
  span.x0 = static_cast<int>(std::clamp(std::floor(local.min.x / cell), 0.0f, lastCellX));
  span.x1 = static_cast<int>(std::clamp(std::floor(local.max.x / cell), 0.0f, lastCellX));
  span.z0 = static_cast<int>(std::clamp(std::floor(local.min.z / cell), 0.0f, lastCellZ));
  span.z1 = static_cast<int>(std::clamp(std::floor(local.max.z / cell), 0.0f, lastCellZ));
  return span;
}

// Cell indices must lie in 0 to columns - 2 and 0 to rows - 2, since the far corners read one
// sample further. The points are local and unscaled; callers working in world space convert them.
void FieldGeom::cellTriangles(int cellX, int cellZ, glm::vec3 (&triangles)[2][3]) const {
  float cell = field->cellSize;
  int columns = field->columns;
  auto vertex = [&](int c, int r) {
    // Samples are stored row by row, with X running fastest.
    float h = field->heights[static_cast<size_t>(r) * columns + c];
    return glm::vec3(static_cast<float>(c) * cell, h, static_cast<float>(r) * cell);
  };
  glm::vec3 v00 = vertex(cellX, cellZ), v10 = vertex(cellX + 1, cellZ);
  glm::vec3 v01 = vertex(cellX, cellZ + 1), v11 = vertex(cellX + 1, cellZ + 1);
  // Wound so that cross(b - a, c - a) points up (+Y) in local space.
  triangles[0][0] = v00, triangles[0][1] = v11, triangles[0][2] = v10;
  // Both triangles share the diagonal from v00 to v11, so the cell has no gap. The ray test is
  // one-sided and would miss a triangle wound the other way.
  triangles[1][0] = v00, triangles[1][1] = v01, triangles[1][2] = v11;
}

// fieldRange is used for height fields only and should be the heightRange of the same field, since
// the bounds and the early exits rely on it.
WorldShape placeShape(const Shape& shape, const Pose& pose, HeightRange fieldRange) {
  WorldShape out;
  glm::mat3 axes = glm::mat3_cast(pose.rotation);
  glm::vec3 absScale = glm::abs(pose.scale);
  // The offset keeps the sign of the scale, so a mirrored pose moves the center to the other side,
  // while sizes use the absolute scale.
  glm::vec3 center = pose.position + axes * (pose.scale * shape.center);
  switch (shape.type) {
    case ShapeType::Box: {
      out.kind = WorldKind::Box;
      out.box = {center, axes, shape.halfExtents * absScale};
      // Half size of the upright box around the turned one: each axis adds its reach. A unit-half
      // cube turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 on X.
      glm::vec3 extent = glm::abs(axes[0]) * out.box.half.x + glm::abs(axes[1]) * out.box.half.y +
                         glm::abs(axes[2]) * out.box.half.z;
      out.bounds = {center - extent, center + extent};
      break;
    }
    case ShapeType::Sphere:
    case ShapeType::Capsule: {
      out.kind = WorldKind::Capsule;
      float halfCore = 0.0f;
      // A sphere cannot become an ellipsoid, so the largest scale is used and the result encloses
      // the stretched shape.
      float radius = shape.radius * std::max({absScale.x, absScale.y, absScale.z});
      if (shape.type == ShapeType::Capsule) {
        radius = shape.radius * std::max(absScale.x, absScale.z);
        // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a half core of
        // 0.5. A capsule shorter than its two caps becomes a sphere.
        halfCore = std::max(0.0f, 0.5f * shape.height * absScale.y - radius);
      }
      glm::vec3 up = axes[1] * halfCore;
      out.capsule = {center - up, center + up, radius};
      out.bounds = {glm::min(center - up, center + up) - glm::vec3(radius),
                    glm::max(center - up, center + up) + glm::vec3(radius)};
      break;
    }
    case ShapeType::HeightField: {
      out.kind = WorldKind::HeightField;
      const HeightField& f = *shape.field;
      // Only a pointer to the samples is stored, so the shape's field must outlive the placed
      // result. Here center is the grid's first corner, not its middle.
      out.field = {&f, center, axes, glm::max(absScale, glm::vec3(kMinScale)), fieldRange};
      glm::vec3 corners[8];
      // The pose may tilt the field, so all eight corners of its local box are needed for the
      // world bounds.
      for (int i = 0; i < 8; ++i) {
        glm::vec3 local{(i & 1) ? f.sizeX() : 0.0f, (i & 2) ? fieldRange.max : fieldRange.min,
                        (i & 4) ? f.sizeZ() : 0.0f};
        corners[i] = out.field.toWorld(local);
      }
      out.bounds = boundsOfPoints(corners, 8);
      break;
    }
  }
  return out;
}

}  // namespace engine::physics::detail
