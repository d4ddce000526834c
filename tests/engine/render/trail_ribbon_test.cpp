/*
 * Builds camera-facing ribbons from hand-placed trail points and checks their width, colours and
 * orientation. Points run from the oldest at the tail to the newest at the head, and each pair of
 * neighbours yields four vertices. Within those four, 0 and 2 are the tail-side edge and 1 and 3
 * the head-side edge.
 */
#include "engine/render/trail_ribbon.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TrailRibbon, FacesThePerspectiveCameraAndNarrowsToTheTail) {
  const std::vector<TrailPoint> points = {{{0, 0, 0}, 1.0f}, {{1, 0, 0}, 0.5f}, {{2, 0, 0}, 0.0f}};
  TrailItem trail;
  trail.points = points;
  trail.width = 0.4f;
  trail.color = {1, 0, 0, 1};
  trail.tailColor = {0, 0, 1, 0};
  std::vector<QuadVertex> quads;
  // Camera above the trail looking down: the ribbon spreads flat along Z.
  buildTrailRibbon(trail, {1, 10, 0}, {0, -1, 0}, false, quads);
  ASSERT_EQ(quads.size(), 8u);  // two segments

  const QuadVertex& headLeft = quads[5];
  const QuadVertex& headRight = quads[7];
  EXPECT_NEAR(headLeft.position.y, 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(headRight.position.z - headLeft.position.z), 0.4f, 1e-5f);
  EXPECT_EQ(headLeft.color, glm::u8vec4(255, 0, 0, 255));
  // Tail: no width, tail colour.
  EXPECT_NEAR(glm::distance(quads[0].position, quads[2].position), 0.0f, 1e-5f);
  EXPECT_EQ(quads[0].color, glm::u8vec4(0, 0, 255, 0));
  // Halfway: half the width, colours mixed.
  EXPECT_NEAR(glm::distance(quads[1].position, quads[3].position), 0.2f, 1e-5f);
  // Alpha goes from 0 at the tail to 1 at the head, so halfway it is 0.5 * 255 = 127.5, rounded up
  // to 128.
  EXPECT_EQ(quads[1].color.a, 128);
}

TEST(TrailRibbon, OrthographicCamerasSeeItAcrossTheirForwardAxis) {
  const std::vector<TrailPoint> points = {{{0, 0, 5}, 0.5f}, {{0, 1, 5}, 0.0f}};
  TrailItem trail;
  trail.points = points;
  trail.width = 1.0f;
  std::vector<QuadVertex> quads;
  // The camera is placed far along X on purpose: facing its position would spread the ribbon
  // mostly along Z, while using the forward axis spreads it along X.
  buildTrailRibbon(trail, {100, 0, 0}, {0, 0, 1}, true, quads);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_NEAR(std::abs(quads[3].position.x - quads[1].position.x), 1.0f, 1e-5f);
  EXPECT_NEAR(quads[3].position.z, 5.0f, 1e-5f);
}

TEST(TrailRibbon, FewerThanTwoPointsDrawNothing) {
  const std::vector<TrailPoint> points = {{{0, 0, 0}, 0.0f}};
  TrailItem trail;
  trail.points = points;
  std::vector<QuadVertex> quads;
  buildTrailRibbon(trail, {0, 0, -5}, {0, 0, 1}, false, quads);
  EXPECT_TRUE(quads.empty());
}

}  // namespace
}  // namespace engine
