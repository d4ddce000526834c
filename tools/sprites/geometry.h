// Geometry: shapes as signed distance functions in pixels (negative inside, positive outside),
// in image coordinates (origin top-left, y down). Shapes compose by value: unite, cut, grow,
// move and turn them, then hand them to a Canvas to fill. Distances are exact for the
// primitives and good approximations after composition, which is all anti-aliasing, outlines
// and soft shadows need.
#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace sprites {

using Vec2 = glm::vec2;
using Shape = std::function<float(Vec2)>;

constexpr float kPi = 3.14159265358979f;

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, Vec2 radii);
// Axis-aligned box with rounded corners; radius is clamped to the half size.
Shape roundedBox(Vec2 centre, Vec2 halfSize, float radius);
// A thick segment with round ends.
Shape capsule(Vec2 a, Vec2 b, float radius);
// Closed polygon, either winding.
Shape polygon(std::vector<Vec2> points);
// A band of the given half thickness along a circle.
Shape ring(Vec2 centre, float radius, float halfThickness);
// Part of a ring from angle a0 to a1 (radians, clockwise on screen since y points down),
// with round caps.
Shape arc(Vec2 centre, float radius, float halfThickness, float a0, float a1);
// Everything below the curve y = height(x) (ground, hills).
Shape below(std::function<float(float)> height);
// The part of the plane below the line y = level on screen (y >= level), or above it when
// `above` is set; for clipping.
Shape halfPlaneY(float level, bool above);

Shape unite(Shape a, Shape b);
Shape unite(std::vector<Shape> shapes);
Shape intersect(Shape a, Shape b);
Shape cut(Shape from, Shape hole);
// Positive amount makes the shape fatter (outlines), negative thinner.
Shape grow(Shape s, float amount);
// Hollow band of the given half thickness around the outline of s.
Shape shell(Shape s, float halfThickness);
Shape moved(Shape s, Vec2 offset);
Shape turned(Shape s, Vec2 pivot, float radians);
Shape scaled(Shape s, Vec2 pivot, float factor);

// Regular star with n points, first point straight up.
Shape star(Vec2 centre, float outerRadius, float innerRadius, int points, float cornerRadius);
// Polygon with rounded corners: the polygon is shrunk then grown by the radius.
Shape roundedPolygon(std::vector<Vec2> points, float cornerRadius);

Vec2 rotate(Vec2 v, float radians);

}  // namespace sprites
