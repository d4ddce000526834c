/*
 * Holds the F key over several frames and checks that each one adds a log line and a screenshot
 * request, while idle frames and another key add none.
 */
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "engine/render/screenshot.h"

namespace game::testing {
namespace {

class ScreenShots : public CameraTest {};

TEST_F(ScreenShots, EveryFrameWithFHeldLogsAndCapturesAtFourTimesTheSize) {
  load(R"({"objects": [{"name": "Dev", "components": [{"type": "ScreenShotsScript"}]}]})");
  // Drops requests left from before, so the count below covers only this test.
  engine::takeScreenshotRequests();
  frames(2);
  EXPECT_EQ(logCount("Screen Shot"), 0);

  engine.input().keyEvent("f", true);
  frames(3);
  engine.input().keyEvent("f", false);
  frames(2);
  engine.input().keyEvent("g", true);
  frames(1);

  EXPECT_EQ(logCount("Screen Shot"), 3);
  const auto requests = engine::takeScreenshotRequests();
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.file, "Screenshot.png");
    EXPECT_EQ(r.factor, 4);
  }
}

}  // namespace
}  // namespace game::testing
