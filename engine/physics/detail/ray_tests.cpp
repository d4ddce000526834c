/*
 * Finds where a ray first enters a placed shape and the surface normal there, with rayShape
 * choosing the test by the shape's kind. Boxes and height fields are tested in their own frame,
 * where their sides line up with the axes, while capsules are solved directly in world space. Both
 * the box test and the first stage of the height field test narrow an interval of t axis by axis.
 * The field then walks its grid cells through that interval, testing two triangles per cell.
 * Nothing is kept between calls.
 */
#include "engine/physics/detail/ray_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/detail/geometry.h"

namespace engine::physics::detail {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Solves t*t + 2*b*t + c = 0, which has no leading factor only because the direction is unit
// length. From (-5, 0, 0) along +X at a unit sphere on the origin, b = -5, c = 24, the
// discriminant is 1 and t = 5 - 1 = 4.
std::optional<float> raySphereEntry(glm::vec3 center, float radius, glm::vec3 origin,
                                    glm::vec3 direction) {
  glm::vec3 m = origin - center;
  float b = glm::dot(m, direction);
  float c = glm::dot(m, m) - radius * radius;
  // Outside the sphere (c > 0) and heading away from its center, so both roots lie behind the
  // origin.
  if (c > 0.0f && b > 0.0f) return std::nullopt;
  float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  // The smaller root is the entry. It is negative when the origin is within the sphere, and then
  // becomes 0.
  return std::max(0.0f, -b - std::sqrt(discriminant));
}

// One-sided ray-triangle test (Moller-Trumbore): only rays travelling against the normal
// cross(b - a, c - a) hit.
std::optional<float> rayTriangleFromAbove(glm::vec3 origin, glm::vec3 direction, glm::vec3 a,
                                          glm::vec3 b, glm::vec3 c) {
  glm::vec3 e1 = b - a, e2 = c - a;
  glm::vec3 p = glm::cross(direction, e2);
  float determinant = glm::dot(e1, p);
  // With this winding a ray going down into the surface has a positive determinant.
  if (determinant <= 1e-12f) return std::nullopt;
  float inverse = 1.0f / determinant;
  glm::vec3 s = origin - a;
  float u = glm::dot(s, p) * inverse;
  // u and v are the hit point's weights along e1 and e2. The limits are inclusive so that a ray
  // through an edge shared by two triangles is not dropped by both.
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  glm::vec3 q = glm::cross(s, e1);
  float v = glm::dot(direction, q) * inverse;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  // t counts in lengths of direction, which need not be unit here; rayHeightField relies on this.
  float t = glm::dot(e2, q) * inverse;
  if (t < 0.0f) return std::nullopt;
  return t;
}

}  // namespace

std::optional<ShapeHit> rayBox(const BoxGeom& box, glm::vec3 origin, glm::vec3 direction,
                               float maxT) {
  // The axes are orthonormal, so the transpose is the inverse rotation.
  glm::mat3 toLocal = glm::transpose(box.axes);
  glm::vec3 o = toLocal * (origin - box.center);
  glm::vec3 d = toLocal * direction;
  // The ray is inside the box while it is between both planes of all three axes, so enter is the
  // latest entry and exit the earliest exit.
  float enter = -kInfinity, exit = kInfinity;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of planes: the ray is between them for its whole length or not at all,
    // and dividing by d would blow up.
    if (std::abs(d[axis]) < 1e-12f) {
      if (std::abs(o[axis]) > box.half[axis]) return std::nullopt;
      continue;
    }
    float inverse = 1.0f / d[axis];
    float t0 = (-box.half[axis] - o[axis]) * inverse;
    float t1 = (box.half[axis] - o[axis]) * inverse;
    float sign = -1.0f;  // entering through the -axis face
    // Travelling toward -axis meets the + plane first. With half = 1, o = 5 and d = -1, t0 = 6 and
    // t1 = 4, so they are swapped and the entry face is the + one.
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }
  // A negative enter means that the ray starts inside the box or that the box is behind it;
  // neither is a hit.
  if (enterAxis < 0 || enter < 0.0f || enter > maxT) return std::nullopt;
  return ShapeHit{enter, box.axes[enterAxis] * enterSign};
}

std::optional<ShapeHit> rayCapsule(const CapsuleGeom& capsule, glm::vec3 origin,
                                   glm::vec3 direction, float maxT) {
  // An origin closer to the core segment than the radius is inside. This must come first, as the
  // tests below would otherwise report a surface seen from within.
  glm::vec3 nearest = closestOnSegment(origin, capsule.a, capsule.b);
  if (glm::dot(origin - nearest, origin - nearest) < capsule.radius * capsule.radius) {
    return std::nullopt;
  }
  float best = kInfinity;
  glm::vec3 normal{0.0f};
  // The caps are tested as whole spheres. Where a sphere's entry lies buried in the cylinder part,
  // the ray has crossed the cylinder's side earlier, so the smallest t is still on the true
  // surface.
  for (glm::vec3 end : {capsule.a, capsule.b}) {
    if (auto t = raySphereEntry(end, capsule.radius, origin, direction); t && *t < best) {
      best = *t;
      normal = glm::normalize(origin + direction * *t - end);
    }
  }
  glm::vec3 core = capsule.b - capsule.a;
  float length = glm::length(core);
  // A core of no length is a plain sphere, already covered by the caps, and has no axis to
  // normalise.
  if (length > 1e-6f) {
    glm::vec3 axis = core / length;
    glm::vec3 m = origin - capsule.a;
    float mAlong = glm::dot(m, axis), dAlong = glm::dot(direction, axis);
    // With the parts along the axis removed, the side becomes a circle seen end on, giving a*t*t +
    // 2*b*t + c = 0.
    glm::vec3 mAcross = m - axis * mAlong, dAcross = direction - axis * dAlong;
    float a = glm::dot(dAcross, dAcross);
    float b = glm::dot(mAcross, dAcross);
    float c = glm::dot(mAcross, mAcross) - capsule.radius * capsule.radius;
    float discriminant = b * b - a * c;
    // When a is near zero the ray runs along the axis and can enter only through a cap.
    if (a > 1e-12f && discriminant >= 0.0f) {
      float t = (-b - std::sqrt(discriminant)) / a;
      float along = mAlong + t * dAlong;
      // The quadratic describes an endless cylinder, so a hit counts only between the two core
      // ends.
      if (t >= 0.0f && t < best && along >= 0.0f && along <= length) {
        best = t;
        normal = glm::normalize(mAcross + dAcross * t);
      }
    }
  }
  if (best == kInfinity || best > maxT) return std::nullopt;
  return ShapeHit{best, normal};
}

std::optional<ShapeHit> rayHeightField(const FieldGeom& geom, glm::vec3 origin, glm::vec3 direction,
                                       float maxT) {
  // In the field's local frame the parameter t is unchanged (the direction is not normalised).
  const HeightField& field = *geom.field;
  glm::vec3 o = geom.toLocal(origin);
  glm::vec3 d = geom.directionToLocal(direction);
  glm::vec3 low{0.0f, geom.range.min, 0.0f};
  glm::vec3 high{field.sizeX(), geom.range.max, field.sizeZ()};
  // Clips the ray to the field's local box first, so the walk starts at the first cell that
  // matters and ends at t1.
  float t0 = 0.0f, t1 = maxT;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < low[axis] || o[axis] > high[axis]) return std::nullopt;
      continue;
    }
    float near = (low[axis] - o[axis]) / d[axis];
    float far = (high[axis] - o[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1) return std::nullopt;
  }

  // Walk the cells under the ray in order (2D DDA); the first triangle hit is the nearest.
  float cell = field.cellSize;
  int lastX = field.columns - 2, lastZ = field.rows - 2;
  glm::vec3 start = o + d * t0;
  // Rounding can put the clipped start just outside the grid, hence the clamp. The last cell index
  // is two less than the sample count, because n samples bound n - 1 cells.
  int cx = std::clamp(static_cast<int>(std::floor(start.x / cell)), 0, lastX);
  int cz = std::clamp(static_cast<int>(std::floor(start.z / cell)), 0, lastZ);
  int stepX = d.x > 0.0f ? 1 : -1, stepZ = d.z > 0.0f ? 1 : -1;
  // The t at which the ray leaves cell index along one axis. With cell = 2, pos = 3, dir = 0.5 and
  // index = 1 the boundary is 4 and t = 2; each later boundary is then 2 / 0.5 = 4 further on.
  auto nextBoundary = [&](float pos, float dir, int index) {
    if (std::abs(dir) < 1e-12f) return kInfinity;
    float boundary = static_cast<float>(dir > 0.0f ? index + 1 : index) * cell;
    return (boundary - pos) / dir;
  };
  float nextX = nextBoundary(o.x, d.x, cx), nextZ = nextBoundary(o.z, d.z, cz);
  float deltaX = std::abs(d.x) < 1e-12f ? kInfinity : cell / std::abs(d.x);
  float deltaZ = std::abs(d.z) < 1e-12f ? kInfinity : cell / std::abs(d.z);
  glm::vec3 triangles[2][3];
  while (true) {
    geom.cellTriangles(cx, cz, triangles);
    float best = kInfinity;
    glm::vec3 localNormal{0.0f};
    // The ray may cross both triangles of a cell, so both are tested before the nearer is taken.
    for (auto& tri : triangles) {
      if (auto t = rayTriangleFromAbove(o, d, tri[0], tri[1], tri[2]); t && *t < best) {
        best = *t;
        localNormal = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
      }
    }
    if (best >= t0 - 1e-4f && best <= t1) return ShapeHit{best, geom.normalToWorld(localNormal)};
    float cellExit = std::min(nextX, nextZ);
    if (cellExit > t1) return std::nullopt;
    // On a tie, at a cell corner, Z steps first and X on the next pass, so the cell between them
    // is visited too.
    if (nextX < nextZ) {
      cx += stepX;
      nextX += deltaX;
    } else {
      cz += stepZ;
      nextZ += deltaZ;
    }
    if (cx < 0 || cx > lastX || cz < 0 || cz > lastZ) return std::nullopt;
  }
}

std::optional<ShapeHit> rayShape(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction,
                                 float maxT) {
  switch (shape.kind) {
    case WorldKind::Box:
      return rayBox(shape.box, origin, direction, maxT);
    case WorldKind::Capsule:
      return rayCapsule(shape.capsule, origin, direction, maxT);
    case WorldKind::HeightField:
      return rayHeightField(shape.field, origin, direction, maxT);
  }
  return std::nullopt;
}

}  // namespace engine::physics::detail
