/*
 * Computes closest points between points, segments, boxes and triangles, and tests two oriented
 * boxes for overlap. The functions keep no state and build on each other: the segment-triangle
 * query combines the point-triangle and segment-segment ones. Distances stay squared throughout,
 * which leaves the square root to callers that need it. Zero-length segments are handled on their
 * own paths so that nothing divides by zero.
 */
#include "engine/physics/detail/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics::detail {
namespace {

// Squared lengths up to this count as zero, so a segment shorter than about a millionth of a unit
// is treated as a point.
constexpr float kTiny = 1e-12f;

// Takes the point in the box's own frame; inside the box every component clamps to 0 and so does
// the result.
float distanceSqToBox(glm::vec3 p, glm::vec3 half) {
  glm::vec3 outside = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

}  // namespace

glm::vec3 closestOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  glm::vec3 ab = b - a;
  float lengthSq = glm::dot(ab, ab);
  if (lengthSq <= kTiny) return a;
  float t = std::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f);
  return a + ab * t;
}

// Minimises the distance over both parameters, s on the first segment and t on the second, each
// kept in 0 to 1.
ClosestPair closestSegmentSegment(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1) {
  glm::vec3 d1 = a1 - a0;
  glm::vec3 d2 = b1 - b0;
  glm::vec3 r = a0 - b0;
  float a = glm::dot(d1, d1);
  float e = glm::dot(d2, d2);
  float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    s = t = 0.0f;
  } else if (a <= kTiny) {
    // The first segment is a point, so s stays 0 and the point is projected onto the second
    // segment.
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denominator = a * e - b * b;
      // Parallel segments: any s works; start from s = 0 and let the clamps below fix t.
      s = denominator > 1e-7f * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f)
                                      : 0.0f;
      // The best t for the s just chosen. If it falls outside 0 to 1 it is clamped, and s must
      // then be solved again for that end point. For (0,0)-(2,0) and the parallel (1,1)-(3,1), s =
      // 0 gives t = -0.5; t becomes 0, s becomes 0.5 and the squared distance is 1.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  ClosestPair out{a0 + d1 * s, b0 + d2 * t, 0.0f};
  glm::vec3 gap = out.onFirst - out.onSecond;
  out.distanceSq = glm::dot(gap, gap);
  return out;
}

ClosestPair closestSegmentBox(glm::vec3 a, glm::vec3 b, glm::vec3 half) {
  // The squared distance from a point of the segment to the box is convex and piecewise
  // quadratic in the segment parameter, with pieces split where the segment crosses a face
  // plane. Minimising each piece exactly gives the global minimum.
  glm::vec3 d = b - a;
  // Two ends plus at most two face planes on each of three axes.
  float breaks[8];
  int count = 0;
  breaks[count++] = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // A segment parallel to these faces never crosses them, and dividing by its step would blow
    // up.
    if (std::abs(d[axis]) <= kTiny) continue;
    for (float plane : {-half[axis], half[axis]}) {
      float t = (plane - a[axis]) / d[axis];
      if (t > 0.0f && t < 1.0f) breaks[count++] = t;
    }
  }
  breaks[count++] = 1.0f;
  // At most eight values: insertion sort (std::sort here trips GCC's array-bounds warning).
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
  }

  float bestT = 0.0f;
  float bestDistanceSq = std::numeric_limits<float>::max();
  for (int i = 0; i + 1 < count; ++i) {
    float t0 = breaks[i];
    float t1 = breaks[i + 1];
    // The midpoint is clear of the breaks at both ends, so it tells reliably which faces the whole
    // piece lies beyond.
    float mid = 0.5f * (t0 + t1);
    // On this piece each axis is either inside its slab or beyond one fixed face.
    float qa = 0.0f, qb = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      float p = a[axis] + d[axis] * mid;
      float face = p > half[axis] ? half[axis] : (p < -half[axis] ? -half[axis] : p);
      // Inside the slab this axis adds no distance.
      if (face == p) continue;
      float offset = a[axis] - face;
      qa += d[axis] * d[axis];
      qb += 2.0f * d[axis] * offset;
    }
    // The vertex of the parabola, held within the piece. For half extents 1 and a segment from
    // (-3,2,0) to (1,2,0), the first piece is 0 to 0.5 with qa = 16 and qb = -16, so t = 0.5 and
    // the squared distance is 1. Without a quadratic term the lower end wins by the sign of qb.
    float t = qa > kTiny ? std::clamp(-qb / (2.0f * qa), t0, t1) : (qb > 0.0f ? t0 : t1);
    float distanceSq = distanceSqToBox(a + d * t, half);
    // The strict comparison keeps the earliest piece when several are equally close.
    if (distanceSq < bestDistanceSq) {
      bestDistanceSq = distanceSq;
      bestT = t;
    }
  }
  glm::vec3 onSegment = a + d * bestT;
  return {onSegment, glm::clamp(onSegment, -half, half), bestDistanceSq};
}

glm::vec3 closestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  // Voronoi regions of the triangle's vertices, edges and face, in turn.
  glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  glm::vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // vc at or below 0 puts the point on the outer side of ab, and d1 and d3 show that it projects
  // between the ends. With ab 4 long and the projection 1 from a, d1 = 4 and d3 = -12, giving
  // 0.25.
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  glm::vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  // Only the face region is left; the three areas become barycentric weights that sum to 1.
  float scale = 1.0f / (va + vb + vc);
  return a + ab * (vb * scale) + ac * (vc * scale);
}

// Tries a piercing point first; failing that, the closest pair involves an end of the segment or
// an edge of the triangle, so those five candidates are enough.
ClosestPair closestSegmentTriangle(glm::vec3 s0, glm::vec3 s1, glm::vec3 a, glm::vec3 b,
                                   glm::vec3 c) {
  glm::vec3 normal = glm::cross(b - a, c - a);
  float side0 = glm::dot(s0 - a, normal);
  float side1 = glm::dot(s1 - a, normal);
  // Exactly one side is above 0 here, so the division below cannot be by zero. A segment lying in
  // the plane, or a triangle without area, goes on to the candidates.
  if ((side0 <= 0.0f) != (side1 <= 0.0f)) {
    // The normal's length cancels in this ratio: sides 3 and -1 put the crossing at 0.75.
    glm::vec3 crossing = s0 + (s1 - s0) * (side0 / (side0 - side1));
    bool inside = glm::dot(glm::cross(b - a, crossing - a), normal) >= 0.0f &&
                  glm::dot(glm::cross(c - b, crossing - b), normal) >= 0.0f &&
                  glm::dot(glm::cross(a - c, crossing - c), normal) >= 0.0f;
    if (inside) return {crossing, crossing, 0.0f};
  }
  auto pointPair = [&](glm::vec3 p) {
    glm::vec3 q = closestOnTriangle(p, a, b, c);
    return ClosestPair{p, q, glm::dot(p - q, p - q)};
  };
  ClosestPair best = pointPair(s0);
  for (const ClosestPair& candidate :
       {pointPair(s1), closestSegmentSegment(s0, s1, a, b), closestSegmentSegment(s0, s1, b, c),
        closestSegmentSegment(s0, s1, c, a)}) {
    if (candidate.distanceSq < best.distanceSq) best = candidate;
  }
  return best;
}

// Both matrices need unit, mutually perpendicular columns. One axis with a gap proves the boxes
// apart; boxes that just touch count as overlapping.
bool boxesOverlap(glm::vec3 centerA, const glm::mat3& axesA, glm::vec3 halfA, glm::vec3 centerB,
                  const glm::mat3& axesB, glm::vec3 halfB) {
  // B's axes and centre in A's frame, then the fifteen candidate separating axes.
  float r[3][3], absR[3][3];
  constexpr float kParallel = 1e-6f;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axesA[i], axesB[j]);
      // Cross products of nearly parallel edges are almost zero, and rounding could then fake a
      // gap. The small padding tips such cases toward overlap.
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  }
  glm::vec3 offset = centerB - centerA;
  float t[3] = {glm::dot(offset, axesA[0]), glm::dot(offset, axesA[1]), glm::dot(offset, axesA[2])};
  for (int i = 0; i < 3; ++i) {
    float rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    // Compares the centre distance along A's axis with both reaches. For aligned boxes with halves
    // 1 and 0.5, an offset of 1.4 passes and 1.6 separates them.
    if (std::abs(t[i]) > halfA[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tj) > ra + halfB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
      float rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      // Centre offset along the cross product of A's axis i and B's axis j, written out in A's
      // frame. It isn't normalised, but ra and rb carry the same scale.
      float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(tij) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine::physics::detail
