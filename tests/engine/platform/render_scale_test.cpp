#include "engine/platform/hosts/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Feeds one window of frames of the same length; returns whether the scale stepped down.
bool window(RenderScale& scale, double seconds, double ratio) {
  bool stepped = false;
  for (int i = 0; i < RenderScale::kWindowFrames; ++i) stepped = scale.frameTook(seconds, ratio);
  return stepped;
}

TEST(RenderScale, StartsAtTheDeviceRatioUpToTwo) {
  const RenderScale scale;
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(1.0), 1.0);
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(1.5), 1.5);
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(2.625), 2.0);
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(3.0), 2.0);
}

TEST(RenderScale, SteadyFastFramesKeepTheScale) {
  RenderScale scale;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(window(scale, 1.0 / 60.0, 3.0));
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(3.0), 2.0);
}

TEST(RenderScale, SlightlySlowFramesStepDownByAFifthToOneCssPixel) {
  RenderScale scale;
  const double ratio = 2.625;
  for (double expected : {1.6, 1.28, 1.024, 1.0}) {
    EXPECT_TRUE(window(scale, 1.0 / 30.0, ratio));
    EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(ratio), expected);
  }
  EXPECT_FALSE(window(scale, 1.0 / 30.0, ratio)) << "the floor holds";
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(ratio), 1.0);
  EXPECT_FALSE(window(scale, 1.0 / 120.0, ratio)) << "it never steps back up";
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(ratio), 1.0);
}

TEST(RenderScale, VerySlowFramesHalveTheScaleAtOnce) {
  RenderScale scale;
  EXPECT_TRUE(window(scale, 1.0 / 8.0, 3.0));
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(3.0), 1.0);
  RenderScale between;
  // 50 ms frames: the scale for 25 ms is 1/sqrt(2) of this one.
  EXPECT_TRUE(window(between, 1.0 / 20.0, 3.0));
  EXPECT_NEAR(between.pixelsPerCssPixel(3.0), 2.0 / std::sqrt(2.0), 1e-9);
}

TEST(RenderScale, ADeviceBelowOnePixelPerCssPixelIsLeftAlone) {
  RenderScale scale;
  EXPECT_FALSE(window(scale, 1.0 / 10.0, 0.75));
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(0.75), 0.75);
}

TEST(RenderScale, HitchesDoNotCountTowardTheRate) {
  RenderScale scale;
  // A scene load of two seconds among fast frames: still a fast window.
  scale.frameTook(2.0, 3.0);
  EXPECT_FALSE(window(scale, 1.0 / 60.0, 3.0));
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(3.0), 2.0);
}

TEST(RenderScale, JudgesWholeWindowsNotSingleFrames) {
  RenderScale scale;
  for (int i = 0; i < RenderScale::kWindowFrames - 1; ++i) {
    EXPECT_FALSE(scale.frameTook(0.03, 3.0)) << "frame " << i;
  }
  EXPECT_TRUE(scale.frameTook(0.03, 3.0));
  // One slow frame in a window of fast ones is not a slow window.
  scale.frameTook(0.2, 3.0);
  EXPECT_FALSE(window(scale, 1.0 / 60.0, 3.0));
  EXPECT_DOUBLE_EQ(scale.pixelsPerCssPixel(3.0), 1.6);
}

}  // namespace
}  // namespace engine
