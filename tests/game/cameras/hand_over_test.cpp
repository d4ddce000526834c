#include <gtest/gtest.h>

#include <algorithm>

#include "camera_fixture.h"

namespace game::testing {
namespace {

// A riding camera with no level controller, as in free mode: the follow camera (10 behind, 5
// up) and the free-look camera at the same distance, both on, and the choice between them.
class HandOver : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    load(R"({"objects": [{"name": "Horse", "position": [3, 0, 4], "rotation": [0, 40, 0]},
      {"name": "MainCamera", "position": [3, 5, -6], "components": [
         {"type": "SmoothFollowCS", "target": "Horse"},
         {"type": "OrbitCamera", "target": "Horse", "distance": 11.1803},
         {"type": "RidingCameraChoice"}]}]})");
  }
  engine::Transform& camera() { return object("MainCamera"); }
  bool following() { return camera().gameObject().getComponent("SmoothFollowCS")->enabled(); }
  bool orbiting() { return camera().gameObject().getComponent("OrbitCamera")->enabled(); }
  float heading() { return signedAngle(camera().eulerAngles().y); }
  // Runs frames and returns the longest step the camera made in one of them.
  float longestStep(int count) {
    float longest = 0.0f;
    for (int i = 0; i < count; ++i) {
      const engine::Vec3 before = camera().position();
      frames(1);
      longest = std::max(longest, glm::length(camera().position() - before));
    }
    return longest;
  }
};

TEST_F(HandOver, TheFollowCameraDrivesUntilTheFirstDrag) {
  frames(300);
  EXPECT_TRUE(following());
  EXPECT_TRUE(orbiting()) << "on, as the scene has it, but only listening";
  EXPECT_NEAR(heading(), 40.0f, 1e-2f) << "behind the horse, where the follow camera puts it";
}

// Either stick: the touch stick sets isTouch, the mouse stick only moves the horse.
class HandOverBack : public HandOver, public ::testing::WithParamInterface<bool*> {};

TEST_P(HandOverBack, ADragOrbitsFromTheViewAndTheStickBringsTheFollowCameraBackSmoothly) {
  *GetParam() = true;  // a ride before any drag
  frames(300);
  *GetParam() = false;
  frames(1);
  drag(0, {600, 300}, {50, 0});  // 60 degrees round
  EXPECT_TRUE(StaticVariables::isTouchScreen);
  EXPECT_FALSE(following());
  EXPECT_TRUE(orbiting());
  EXPECT_NEAR(heading(), 40.0f, 3.0f) << "no swing from heading 0";
  EXPECT_LT(longestStep(120), 0.75f);
  EXPECT_NEAR(heading(), 100.0f, 0.1f);

  *GetParam() = true;  // the stick is taken again
  EXPECT_LT(longestStep(1), 0.75f);
  EXPECT_TRUE(following());
  EXPECT_FALSE(orbiting());
  EXPECT_LT(longestStep(300), 0.75f);
  EXPECT_NEAR(heading(), 40.0f, 1e-2f) << "behind the horse again";

  *GetParam() = false;  // let go: the free-look camera holds the view where it is
  const float before = heading();
  EXPECT_LT(longestStep(60), 1e-3f);
  EXPECT_TRUE(orbiting());
  EXPECT_NEAR(heading(), before, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, HandOverBack,
                         ::testing::Values(&StaticVariables::isTouch,
                                           &StaticVariables::isHorseMoving),
                         [](const auto& info) {
                           return info.param == &StaticVariables::isTouch ? "TouchStick"
                                                                          : "MouseStick";
                         });

}  // namespace
}  // namespace game::testing
