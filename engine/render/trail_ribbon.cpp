/*
 * Walks the trail's points once and joins neighbouring pairs into quads. Each point yields an
 * edge, a left and a right position with one colour and u, and the quad spans from the previous
 * point's edge to this one, so adjacent quads share corners and leave no gap.
 */
#include "engine/render/trail_ribbon.h"

#include <algorithm>

namespace engine {

namespace {

struct RibbonEdge {
  glm::vec3 left, right;
  glm::u8vec4 color;
  float u;
};

}  // namespace

void buildTrailRibbon(const TrailItem& trail, glm::vec3 cameraPosition, glm::vec3 forward,
                      bool orthographic, std::vector<QuadVertex>& out) {
  const std::span<const TrailPoint> points = trail.points;
  if (points.size() < 2) return;
  glm::vec3 lastSide(0.0f, 1.0f, 0.0f);
  RibbonEdge previous{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 p = points[i].position;
    // The neighbours on both sides give the direction; at either end the point itself replaces the
    // missing neighbour.
    const glm::vec3 tangent =
        points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    const glm::vec3 toCamera = orthographic ? -forward : cameraPosition - p;
    glm::vec3 side = glm::cross(tangent, toCamera);
    const float length = glm::length(side);
    // A segment seen end-on has no side; keep the previous one so the ribbon does not twist.
    side = length > 1e-6f ? side / length : lastSide;
    lastSide = side;

    const float age = std::clamp(points[i].age, 0.0f, 1.0f);
    // With width 2, the half width is 1 at age 0, 0.5 at age 0.5 and 0 at age 1.
    const float halfWidth = 0.5f * trail.width * (1.0f - age);
    const RibbonEdge edge{p - side * halfWidth, p + side * halfWidth,
                          packColor(glm::mix(trail.color, trail.tailColor, age)), age};
    if (i > 0) {
      out.push_back({previous.left, {previous.u, 0.0f}, previous.color});
      out.push_back({edge.left, {edge.u, 0.0f}, edge.color});
      out.push_back({previous.right, {previous.u, 1.0f}, previous.color});
      out.push_back({edge.right, {edge.u, 1.0f}, edge.color});
    }
    previous = edge;
  }
}

}  // namespace engine
