/*
 * Decides whether two world shapes overlap and works out how a capsule touches a box, another
 * capsule or a height field. Each capsule is treated as a core segment with a radius, so most
 * tests reduce to a closest-pair query and a comparison with that radius. Contacts carry a normal
 * pointing from the obstacle toward the capsule and the depth to push along it. When the core
 * itself reaches the obstacle, the gap has no usable direction and a separate rule picks the
 * normal.
 */
#include "engine/physics/detail/overlap.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/geometry.h"

namespace engine::physics::detail {
namespace {

constexpr float kTinyDistanceSq = 1e-12f;

bool capsuleBoxOverlap(const CapsuleGeom& capsule, const BoxGeom& box) {
  // The axes are orthonormal, so the transpose is the inverse and lengths, the radius among them,
  // are unchanged in the box's frame.
  glm::mat3 toLocal = glm::transpose(box.axes);
  ClosestPair pair = closestSegmentBox(toLocal * (capsule.a - box.center),
                                       toLocal * (capsule.b - box.center), box.half);
  return pair.distanceSq < capsule.radius * capsule.radius;
}

// The capsule core runs through the box: push out through the face nearest the middle of the
// part inside, far enough to clear the deepest end of that part.
Contact deepBoxContact(glm::vec3 a, glm::vec3 b, glm::vec3 half, float radius) {
  glm::vec3 d = b - a;
  float enter = 0.0f, exit = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // The core doesn't move along this axis and so cannot enter or leave through its faces.
    if (std::abs(d[axis]) < 1e-12f) continue;
    float t0 = (-half[axis] - a[axis]) / d[axis];
    float t1 = (half[axis] - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  // Rounding can leave a core that only grazes the box with an empty interval; it shrinks to a
  // single point.
  if (enter > exit) enter = exit = 0.5f * (enter + exit);
  glm::vec3 mid = a + d * (0.5f * (enter + exit));
  int axis = 0;
  float leastInside = half[0] - std::abs(mid[0]);
  for (int i = 1; i < 3; ++i) {
    float inside = half[i] - std::abs(mid[i]);
    if (inside < leastInside) {
      leastInside = inside;
      axis = i;
    }
  }
  float sign = mid[axis] >= 0.0f ? 1.0f : -1.0f;
  // The end of the inside part farthest from the chosen face. With half extent 1, ends at 0.9 and
  // 0.3 and radius 0.5, the depth is 1 - 0.3 + 0.5 = 1.2, enough to bring the whole part out.
  float deepest = std::min(sign * (a + d * enter)[axis], sign * (a + d * exit)[axis]);
  glm::vec3 normal{0.0f};
  normal[axis] = sign;
  glm::vec3 onFace = mid;
  onFace[axis] = sign * half[axis];
  return {normal, half[axis] - deepest + radius, onFace, false};
}

}  // namespace

bool shapesOverlap(const WorldShape& first, const WorldShape& second) {
  // Height fields never overlap anything here; capsules meet them through the contact functions
  // below.
  if (first.kind == WorldKind::HeightField || second.kind == WorldKind::HeightField) return false;
  if (first.kind == WorldKind::Box && second.kind == WorldKind::Box) {
    return boxesOverlap(first.box.center, first.box.axes, first.box.half, second.box.center,
                        second.box.axes, second.box.half);
  }
  if (first.kind == WorldKind::Capsule && second.kind == WorldKind::Capsule) {
    // Compared squared to avoid a root; capsules exactly touching don't overlap.
    float reach = first.capsule.radius + second.capsule.radius;
    return closestSegmentSegment(first.capsule.a, first.capsule.b, second.capsule.a,
                                 second.capsule.b)
               .distanceSq < reach * reach;
  }
  // One box and one capsule remain, in either order.
  if (first.kind == WorldKind::Box) return capsuleBoxOverlap(second.capsule, first.box);
  return capsuleBoxOverlap(first.capsule, second.box);
}

// Works in the box's frame and turns the result back to world space at the end. Touching at
// exactly the radius is no contact.
std::optional<Contact> capsuleBoxContact(const Capsule& capsule, const BoxGeom& box) {
  glm::mat3 toLocal = glm::transpose(box.axes);
  glm::vec3 a = toLocal * (capsule.a - box.center);
  glm::vec3 b = toLocal * (capsule.b - box.center);
  ClosestPair pair = closestSegmentBox(a, b, box.half);
  if (pair.distanceSq >= capsule.radius * capsule.radius) return std::nullopt;
  Contact local;
  // Below this the gap between the pair is too short to give a trustworthy direction.
  if (pair.distanceSq > kTinyDistanceSq) {
    float distance = std::sqrt(pair.distanceSq);
    int onFaces = 0;
    for (int axis = 0; axis < 3; ++axis) {
      // closestSegmentBox clamps its point to the box, so a coordinate reaches the half extent
      // exactly when it lies on that face. Two such faces mean an edge, three a corner.
      if (std::abs(pair.onSecond[axis]) >= box.half[axis]) ++onFaces;
    }
    local = {(pair.onFirst - pair.onSecond) / distance, capsule.radius - distance, pair.onSecond,
             onFaces >= 2};
  } else {
    local = deepBoxContact(a, b, box.half, capsule.radius);
  }
  return Contact{box.axes * local.normal, local.depth, box.center + box.axes * local.point,
                 local.edge};
}

std::optional<Contact> capsuleCapsuleContact(const Capsule& capsule, const CapsuleGeom& other) {
  ClosestPair pair = closestSegmentSegment(capsule.a, capsule.b, other.a, other.b);
  float reach = capsule.radius + other.radius;
  if (pair.distanceSq >= reach * reach) return std::nullopt;
  if (pair.distanceSq <= kTinyDistanceSq) {
    // Cores cross: any sideways push separates them; take one across the obstacle's core.
    glm::vec3 core = other.b - other.a;
    glm::vec3 side = glm::cross(core, glm::vec3(0.0f, 1.0f, 0.0f));
    // A vertical or zero-length core has no cross product with the up axis, so a fixed sideways
    // direction stands in.
    if (glm::dot(side, side) < kTinyDistanceSq) side = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 normal = glm::normalize(side);
    // The cores touch, so the whole sum of the radii has to be cleared.
    return Contact{normal, reach, pair.onSecond + normal * other.radius, false};
  }
  float distance = std::sqrt(pair.distanceSq);
  glm::vec3 normal = (pair.onFirst - pair.onSecond) / distance;
  return Contact{normal, reach - distance, pair.onSecond + normal * other.radius, false};
}

// Catches capsule ends that have sunk under the terrain, even so far that no triangle is within
// the radius any more. Each end is tested alone and the deeper contact is returned, or nothing
// when neither is below.
std::optional<Contact> capsuleBelowSurface(const Capsule& capsule, const FieldGeom& geom) {
  const HeightField& field = *geom.field;
  std::optional<Contact> deepest;
  for (glm::vec3 end : {capsule.a, capsule.b}) {
    glm::vec3 local = geom.toLocal(end);
    // Beyond the field's footprint there is no surface to be under.
    if (local.x < 0.0f || local.z < 0.0f || local.x > field.sizeX() || local.z > field.sizeZ()) {
      continue;
    }
    float surface = field.heightAt(local.x, local.z);
    if (local.y >= surface) continue;
    // The surface plane under this end: the triangle the end lies in.
    int cx = std::min(static_cast<int>(local.x / field.cellSize), field.columns - 2);
    int cz = std::min(static_cast<int>(local.z / field.cellSize), field.rows - 2);
    glm::vec3 triangles[2][3];
    geom.cellTriangles(cx, cz, triangles);
    float fx = local.x / field.cellSize - static_cast<float>(cx);
    float fz = local.z / field.cellSize - static_cast<float>(cz);
    // Picks the half of the cell by its diagonal; the test has to agree with the order in which
    // cellTriangles fills the two.
    auto& tri = triangles[fx >= fz ? 0 : 1];
    glm::vec3 normal = geom.normalToWorld(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
    glm::vec3 onSurface = geom.toWorld({local.x, surface, local.z});
    // The gap is projected on the normal because on a slope the straight-up distance is longer
    // than the way out. The radius is added to bring the capsule's skin clear too, not just its
    // core.
    float depth = glm::dot(onSurface - end, normal) + capsule.radius;
    if (!deepest || depth > deepest->depth) deepest = Contact{normal, depth, onSurface, false};
  }
  return deepest;
}

// The winding of a, b, c decides which side is up, and a capsule under the face is pushed out to
// that side.
std::optional<Contact> capsuleTriangleContact(const Capsule& capsule, glm::vec3 a, glm::vec3 b,
                                              glm::vec3 c) {
  ClosestPair pair = closestSegmentTriangle(capsule.a, capsule.b, a, b, c);
  if (pair.distanceSq >= capsule.radius * capsule.radius) return std::nullopt;
  glm::vec3 up = glm::cross(b - a, c - a);
  float upLength = glm::length(up);
  // A triangle without area has no normal to push along.
  if (upLength < 1e-12f) return std::nullopt;
  up /= upLength;
  float distance = std::sqrt(pair.distanceSq);
  if (distance > 1e-6f) {
    glm::vec3 normal = (pair.onFirst - pair.onSecond) / distance;
    // Closest to the face from below: the core is under the surface, so out means up.
    // Closest to an edge from below is fine: that is the capsule beside a ridge or cliff top.
    float alongFace = glm::dot(normal, up);
    // Only a gap pointing almost straight down from the face is refused. A normal that leans away
    // from the face direction comes from an edge or corner, which the last field records.
    if (alongFace > -0.999f) {
      return Contact{normal, capsule.radius - distance, pair.onSecond, alongFace < 0.999f};
    }
  }
  // Measured from the lower end of the core so that all of it comes out: with radius 0.5 and an
  // end 0.3 under the plane, the depth is 0.8.
  float lowest = std::min(glm::dot(capsule.a - a, up), glm::dot(capsule.b - a, up));
  return Contact{up, capsule.radius - lowest, pair.onSecond, false};
}

}  // namespace engine::physics::detail
