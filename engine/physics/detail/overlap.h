// Narrow phase for triggers and the character controller: whether two placed shapes overlap,
// and where a capsule penetrates a shape (the push that would separate them).
#pragma once
#include <optional>

#include "engine/physics/detail/world_shape.h"

namespace engine::physics::detail {

// Touching does not count. Height fields overlap nothing here: they are ground, not triggers.
bool shapesOverlap(const WorldShape& first, const WorldShape& second);

struct Contact {
  glm::vec3 normal{0.0f};  // unit, from the obstacle toward the capsule
  float depth = 0.0f;      // how far along normal the capsule must move to just touch
  glm::vec3 point{0.0f};   // nearest point of the obstacle
  bool edge = false;       // touching an edge or corner rather than a face or smooth surface
};

struct Capsule {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
};

std::optional<Contact> capsuleBoxContact(const Capsule& capsule, const BoxGeom& box);
std::optional<Contact> capsuleCapsuleContact(const Capsule& capsule, const CapsuleGeom& other);
// The field is solid below its surface: a capsule core under it is pushed up and out.
std::optional<Contact> capsuleBelowSurface(const Capsule& capsule, const FieldGeom& field);
// One triangle of a field (world space, wound so the normal points up).
std::optional<Contact> capsuleTriangleContact(const Capsule& capsule, glm::vec3 a, glm::vec3 b,
                                              glm::vec3 c);

// Calls onContact(const Contact&) for each penetration of the capsule into the shape (one per
// height-field triangle touched).
template <class OnContact>
void capsuleContacts(const Capsule& capsule, const Aabb& capsuleBounds, const WorldShape& shape,
                     OnContact&& onContact) {
  switch (shape.kind) {
    case WorldKind::Box:
      if (auto contact = capsuleBoxContact(capsule, shape.box)) onContact(*contact);
      return;
    case WorldKind::Capsule:
      if (auto contact = capsuleCapsuleContact(capsule, shape.capsule)) onContact(*contact);
      return;
    case WorldKind::HeightField: {
      const FieldGeom& field = shape.field;
      CellSpan span = field.cellsUnder(capsuleBounds);
      if (span.empty()) return;
      if (auto contact = capsuleBelowSurface(capsule, field)) onContact(*contact);
      glm::vec3 triangles[2][3];
      for (int z = span.z0; z <= span.z1; ++z) {
        for (int x = span.x0; x <= span.x1; ++x) {
          field.cellTriangles(x, z, triangles);
          for (auto& tri : triangles) {
            if (auto contact = capsuleTriangleContact(
                    capsule, field.toWorld(tri[0]), field.toWorld(tri[1]), field.toWorld(tri[2]))) {
              onContact(*contact);
            }
          }
        }
      }
      return;
    }
  }
}

}  // namespace engine::physics::detail
