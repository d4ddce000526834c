#include "engine/render/trail_path.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TrailPathTest : public ::testing::Test {
 protected:
  TrailPath path{1.0f, 0.5f};  // points live one second, at least half a unit apart

  // Moves along +X by `step` per call, 0.1 s apart, starting at t = 0.
  void walk(int calls, float step) {
    for (int i = 0; i < calls; ++i) {
      path.addPoint({x_, 0.0f, 0.0f}, now_);
      x_ += step;
      now_ += 0.1;
    }
  }

  float x_ = 0.0f;
  double now_ = 0.0;
};

TEST_F(TrailPathTest, KeepsPointsAtLeastTheMinimumDistanceApartWithTheHeadFollowing) {
  walk(11, 0.2f);  // x from 0 to 2 in steps of 0.2
  const auto points = path.points();
  ASSERT_GE(points.size(), 3u);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_GE(glm::distance(points[i].position, points[i - 1].position), 0.5f - 1e-5f);
  }
  // The newest point is exactly where the object was last seen.
  EXPECT_FLOAT_EQ(points.back().position.x, 2.0f);
  EXPECT_FLOAT_EQ(points.back().age, 0.0f);
}

TEST_F(TrailPathTest, AgesRunFromTailToHeadAndOldPointsExpire) {
  walk(6, 1.0f);  // t = 0 .. 0.5, one point per call
  ASSERT_EQ(path.points().size(), 6u);
  EXPECT_NEAR(path.points().front().age, 0.5f, 1e-5f);
  for (std::size_t i = 1; i < path.points().size(); ++i) {
    EXPECT_LT(path.points()[i].age, path.points()[i - 1].age);
  }
  path.expire(1.25);  // the points laid at 0.0, 0.1 and 0.2 are older than a second
  ASSERT_EQ(path.points().size(), 3u);
  EXPECT_FLOAT_EQ(path.points().front().position.x, 3.0f);
  EXPECT_NEAR(path.points().front().age, 0.95f, 1e-5f);
  path.expire(10.0);
  EXPECT_TRUE(path.points().empty());
}

TEST_F(TrailPathTest, StandingStillShrinksTheTrailToTheHead) {
  walk(5, 1.0f);
  const glm::vec3 stop{x_, 0.0f, 0.0f};
  for (int i = 0; i < 20; ++i) {
    path.addPoint(stop, now_);
    now_ += 0.1;
  }
  ASSERT_EQ(path.points().size(), 1u);
  EXPECT_EQ(path.points().front().position, stop);
}

TEST_F(TrailPathTest, DisablingClearsAndStopsCollecting) {
  walk(5, 1.0f);
  path.setEnabled(false);
  EXPECT_TRUE(path.points().empty());
  walk(5, 1.0f);
  EXPECT_TRUE(path.points().empty());
  path.setEnabled(true);
  walk(2, 1.0f);
  EXPECT_EQ(path.points().size(), 2u);
}

}  // namespace
}  // namespace engine
