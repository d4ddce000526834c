// Closest points and overlap tests between primitives: the exact geometry under raycasts,
// trigger overlaps and the character controller.
#pragma once
#include <glm/glm.hpp>

namespace engine::physics::detail {

struct ClosestPair {
  glm::vec3 onFirst{0.0f};
  glm::vec3 onSecond{0.0f};
  float distanceSq = 0.0f;
};

glm::vec3 closestOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b);
ClosestPair closestSegmentSegment(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1);
// Segment a-b against the box centred at the origin with the given half extents, both in the
// box's own frame. Distance 0 when the segment meets the box.
ClosestPair closestSegmentBox(glm::vec3 a, glm::vec3 b, glm::vec3 half);
glm::vec3 closestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c);
// Segment s0-s1 against triangle a-b-c. Distance 0 when the segment pierces it.
ClosestPair closestSegmentTriangle(glm::vec3 s0, glm::vec3 s1, glm::vec3 a, glm::vec3 b,
                                   glm::vec3 c);
// Separating-axis test of two oriented boxes (axes are the boxes' world axes as columns).
bool boxesOverlap(glm::vec3 centerA, const glm::mat3& axesA, glm::vec3 halfA, glm::vec3 centerB,
                  const glm::mat3& axesB, glm::vec3 halfB);

}  // namespace engine::physics::detail
