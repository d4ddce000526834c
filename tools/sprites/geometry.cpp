/*
 * Builds shapes as closures that give the signed distance at a point. Primitives compute it
 * directly; the combinators hold other shapes by value and change either the point before asking
 * them or the distance afterwards. Evaluation waits until the closure is called, so a shape can
 * outlive the variables it was made from.
 */
#include "tools/sprites/geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sprites {

Vec2 rotate(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Shape circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape ellipse(Vec2 centre, Vec2 radii) {
  // Distance estimate from the gradient of the implicit function: exact enough for edges.
  return [=](Vec2 p) {
    const Vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    // At the centre the estimate below would be 0 / 0, so the distance to the nearest side is
    // given outright.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    const float k1 = glm::length(q / radii);
    // With radii (4, 2) and a point 8 to the right, k = 2 and k1 = 0.5, giving 2 * 1 / 0.5 = 4,
    // the true distance.
    return k * (k - 1.0f) / k1;
  };
}

Shape roundedBox(Vec2 centre, Vec2 halfSize, float radius) {
  const float r = std::min(radius, std::min(halfSize.x, halfSize.y));
  return [=](Vec2 p) {
    // q is measured from the corner centres. For half size (10, 6), r = 2 and a point 13 to the
    // right, q = (5, -4) and the result is 5 - 2 = 3.
    const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

Shape capsule(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // h is the nearest position along the segment, 0 to 1. Equal ends would divide by zero, so
    // they give h = 0 and the capsule becomes a circle.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - radius;
  };
}

// Needs at least one point, and neighbouring points must differ because each edge is divided by
// its squared length. d stays squared until the single root at the end.
Shape polygon(std::vector<Vec2> points) {
  return [pts = std::move(points)](Vec2 p) {
    const std::size_t n = pts.size();
    float d = glm::dot(p - pts[0], p - pts[0]);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const Vec2 e = pts[j] - pts[i];
      const Vec2 w = p - pts[i];
      const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      const Vec2 b = w - e * t;
      d = std::min(d, glm::dot(b, b));
      // Even-odd crossing test for the sign.
      const bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
  };
}

Shape ring(Vec2 centre, float radius, float halfThickness) {
  return [=](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfThickness; };
}

Shape arc(Vec2 centre, float radius, float halfThickness, float a0, float a1) {
  const Vec2 end0 = centre + radius * Vec2(std::cos(a0), std::sin(a0));
  const Vec2 end1 = centre + radius * Vec2(std::cos(a1), std::sin(a1));
  return [=](Vec2 p) {
    const Vec2 q = p - centre;
    float a = std::atan2(q.y, q.x);
    // Bring the angle into [a0, a0 + 2pi) to test whether it falls inside the sweep.
    while (a < a0) a += 2.0f * kPi;
    while (a >= a0 + 2.0f * kPi) a -= 2.0f * kPi;
    // A sweep from pi/2 to 3pi/2 sees an angle of -3 as 3.28, which is inside. a1 must not be less
    // than a0, or no angle passes and only the two caps remain.
    if (a <= a1) return std::abs(glm::length(q) - radius) - halfThickness;
    return std::min(glm::length(p - end0), glm::length(p - end1)) - halfThickness;
  };
}

Shape below(std::function<float(float)> height) {
  return [h = std::move(height)](Vec2 p) {
    const float y = h(p.x);
    const float slope = (h(p.x + 0.5f) - h(p.x - 0.5f));
    // Turns the vertical gap into an approximate perpendicular distance, so steep slopes keep an
    // even edge: a gap of 10 at slope 1 gives 7.07.
    return (y - p.y) / std::sqrt(1.0f + slope * slope);
  };
}

Shape halfPlaneY(float level, bool above) {
  return [=](Vec2 p) { return above ? p.y - level : level - p.y; };
}

Shape unite(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape unite(std::vector<Shape> shapes) {
  return [all = std::move(shapes)](Vec2 p) {
    // An empty list keeps this value, far outside everywhere, and so paints nothing.
    float d = 1e9f;
    for (const Shape& s : all) d = std::min(d, s(p));
    return d;
  };
}

Shape intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape cut(Shape from, Shape hole) {
  // Negating the hole swaps its inside and outside; the maximum then keeps points inside the first
  // shape and outside the hole.
  return [a = std::move(from), b = std::move(hole)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape grow(Shape s, float amount) {
  return [s = std::move(s), amount](Vec2 p) { return s(p) - amount; };
}

Shape shell(Shape s, float halfThickness) {
  return [s = std::move(s), halfThickness](Vec2 p) { return std::abs(s(p)) - halfThickness; };
}

Shape moved(Shape s, Vec2 offset) {
  return [s = std::move(s), offset](Vec2 p) { return s(p - offset); };
}

Shape turned(Shape s, Vec2 pivot, float radians) {
  return
      [s = std::move(s), pivot, radians](Vec2 p) { return s(pivot + rotate(p - pivot, -radians)); };
}

Shape scaled(Shape s, Vec2 pivot, float factor) {
  return [s = std::move(s), pivot, factor](Vec2 p) {
    // The point is shrunk back and the distance enlarged again to stay in pixels, so edges keep
    // their softness.
    return s(pivot + (p - pivot) / factor) * factor;
  };
}

namespace {

float signedArea(const std::vector<Vec2>& pts) {
  float area = 0.0f;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
    area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  }
  return 0.5f * area;
}

// Moves every edge inward by the distance and joins neighbouring edges at their crossing.
std::vector<Vec2> insetPolygon(const std::vector<Vec2>& pts, float distance) {
  const std::size_t n = pts.size();
  // The area's sign tells the winding, and side flips the normals so that they point inward for
  // either one.
  const float side = signedArea(pts) > 0.0f ? 1.0f : -1.0f;
  std::vector<Vec2> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    const Vec2 d0 = glm::normalize(cur - prev), d1 = glm::normalize(next - cur);
    const Vec2 n0 = side * Vec2(-d0.y, d0.x), n1 = side * Vec2(-d1.y, d1.x);
    const Vec2 bis = n0 + n1;
    const float cosHalf = glm::dot(glm::normalize(bis), n0);
    // At a square corner cosHalf is 0.707, so a distance of 10 moves the point 14.1 and both edges
    // 10. The floor of 0.2 limits the move at sharp tips to five times the distance.
    out[i] = cur + glm::normalize(bis) * (distance / std::max(cosHalf, 0.2f));
  }
  return out;
}

}  // namespace

Shape roundedPolygon(std::vector<Vec2> points, float cornerRadius) {
  // Growing brings the edges back to their place and rounds the outward corners; inward corners
  // stay sharp.
  return grow(polygon(insetPolygon(points, cornerRadius)), cornerRadius);
}

Shape star(Vec2 centre, float outerRadius, float innerRadius, int points, float cornerRadius) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner points alternate: 5 points make 10 corners, 36 degrees apart.
    const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outerRadius : innerRadius;
    pts.push_back(centre + r * Vec2(std::cos(a), std::sin(a)));
  }
  return roundedPolygon(std::move(pts), cornerRadius);
}

}  // namespace sprites
