// The closest-point routines checked against dense sampling of the same shapes.
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/detail/geometry.h"

namespace engine::physics::detail {
namespace {

float distanceSq(glm::vec3 a, glm::vec3 b) {
  return glm::dot(a - b, a - b);
}

// The box is centred on the origin. Per axis, only the part of a point beyond the half extent
// counts and anything inside gives 0, so a point at x = 2 against a half extent of 1 yields 1.
float sampledSegmentBoxDistanceSq(glm::vec3 a, glm::vec3 b, glm::vec3 half) {
  float best = 1e30f;
  for (int i = 0; i <= 4000; ++i) {
    glm::vec3 p = a + (b - a) * (static_cast<float>(i) / 4000.0f);
    glm::vec3 outside = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
    best = std::min(best, glm::dot(outside, outside));
  }
  return best;
}

TEST(Geometry, SegmentBoxMatchesSampling) {
  // The fixed seed repeats the same cases on every run, so the index printed on failure identifies
  // one.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
  std::uniform_real_distribution<float> extent(0.1f, 1.5f);
  for (int i = 0; i < 300; ++i) {
    glm::vec3 half{extent(random), extent(random), extent(random)};
    glm::vec3 a{coordinate(random), coordinate(random), coordinate(random)};
    glm::vec3 b{coordinate(random), coordinate(random), coordinate(random)};
    ClosestPair pair = closestSegmentBox(a, b, half);
    float sampled = sampledSegmentBoxDistanceSq(a, b, half);
    // Exact minimum never above the sampled one, and not far below it.
    EXPECT_LE(pair.distanceSq, sampled + 1e-5f) << i;
    // Segments are at most 6 * sqrt(3) = 10.4 long, so the nearest of the samples is within about
    // 0.0013 of the true closest point, under the tolerance.
    EXPECT_NEAR(std::sqrt(pair.distanceSq), std::sqrt(sampled), 2e-3f) << i;
    // The two returned points must themselves be as far apart as the returned distance says.
    EXPECT_NEAR(distanceSq(pair.onFirst, pair.onSecond), pair.distanceSq, 1e-4f);
  }
}

TEST(Geometry, SegmentSegmentMatchesSampling) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
  for (int i = 0; i < 200; ++i) {
    glm::vec3 a0{coordinate(random), coordinate(random), coordinate(random)};
    glm::vec3 a1{coordinate(random), coordinate(random), coordinate(random)};
    glm::vec3 b0{coordinate(random), coordinate(random), coordinate(random)};
    // Every fourth pair parallel, where the formula has its special case.
    glm::vec3 b1 = i % 4 == 0
                       ? b0 + (a1 - a0) * 0.7f
                       : glm::vec3{coordinate(random), coordinate(random), coordinate(random)};
    ClosestPair pair = closestSegmentSegment(a0, a1, b0, b1);
    float sampled = 1e30f;
    for (int s = 0; s <= 300; ++s) {
      glm::vec3 p = a0 + (a1 - a0) * (s / 300.0f);
      // Only the first segment is sampled; the nearest point on the second comes from
      // closestOnSegment, so this check relies on that routine being right.
      sampled = std::min(sampled, distanceSq(p, closestOnSegment(p, b0, b1)));
    }
    EXPECT_LE(pair.distanceSq, sampled + 1e-5f) << i;
    EXPECT_NEAR(std::sqrt(pair.distanceSq), std::sqrt(sampled), 1e-2f) << i;
  }
}

TEST(Geometry, SegmentTriangleFindsPiercingAndNearestEdge) {
  glm::vec3 a{0, 0, 0}, b{0, 0, 2}, c{2, 0, 0};
  // The segment crosses the triangle's plane at (0.5, 0, 0.5), inside it, and a piercing must
  // report exactly zero.
  EXPECT_EQ(closestSegmentTriangle({0.5f, -1, 0.5f}, {0.5f, 1, 0.5f}, a, b, c).distanceSq, 0.0f);
  // Parallel above the face: distance is the height.
  EXPECT_NEAR(closestSegmentTriangle({0.2f, 0.3f, 0.2f}, {0.6f, 0.3f, 0.6f}, a, b, c).distanceSq,
              0.09f, 1e-6f);
  // Beside the hypotenuse, past the face: the edge is nearest.
  ClosestPair pair = closestSegmentTriangle({2, -1, 2}, {2, 1, 2}, a, b, c);
  // The segment passes (2, 0, 2), and the nearest point of the edge x + z = 2 is (1, 0, 1), giving
  // 1 + 1 = 2.
  EXPECT_NEAR(pair.distanceSq, 2.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(pair.onSecond, glm::vec3(1, 0, 1)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::physics::detail
