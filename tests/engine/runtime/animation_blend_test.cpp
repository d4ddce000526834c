// Playing clips on the horse model: a clip that starts eases in from the pose the last one
// left over the Animation's blendSeconds, a looping clip plays backward at a negative speed,
// and a gait clip tells the ground speed it was keyed for.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "engine/animation/animation_player.h"
#include "engine/platform/runtime/runtime.h"

namespace engine {
namespace {

// Runs the same clips on two horses that differ only in blendSeconds. Snapping shows the new
// clip's plain pose at a given frame, so the distance between the two knees tells how much of the
// old pose is still mixed into Blending.
class ClipPlayback : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The types must be registered before the scene is loaded, because its JSON names components
    // such as Animation by type name.
    registerEngineTypes();
    engine.addSystem(System::Phase::Simulation, &animation);
    // Two horses: one blends, the other switches at once, to compare against.
    addScene("S", R"({"objects": [
      {"name": "Blending", "model": "models/horse", "components": [{"type": "Animation",
        "model": "models/horse", "clip": "Idle", "blendSeconds": 0.2,
        "loopingClips": ["Idle", "Walk", "Trot", "Gallop"]}]},
      {"name": "Snapping", "model": "models/horse", "components": [{"type": "Animation",
        "model": "models/horse", "clip": "Idle",
        "loopingClips": ["Idle", "Walk", "Trot", "Gallop"]}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  }
  Animation& anim(const char* horse) {
    return *engine.scene().findPath(horse)->findComponent<Animation>();
  }
  // The local rotation of one joint deep in the skeleton: it is relative to the parent bone, so it
  // shows the clip's own bend there and not the movement of the bones above.
  Quat knee(const char* horse) {
    return engine.scene()
        .findPath(std::string(horse) + "/Root/Spine0/Spine1/Spine2/FrontUpper.L/FrontLower.L")
        ->transform()
        .localRotation();
  }
  AnimationSystem animation;
};

// The angle in degrees of the turn from a to b, for unit quaternions. The abs is there because q
// and -q are the same rotation, and the min because rounding can lift the dot product just above
// 1, where acos gives NaN. A dot product of 1 gives 0 degrees, 0 gives 180.
float angleBetween(Quat a, Quat b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(ClipPlayback, AStartingClipEasesInFromTheLastPoseOverTheBlendTime) {
  frames(60);
  const Quat idle = knee("Blending");
  anim("Blending").play("Gallop");
  anim("Snapping").play("Gallop");
  frames(1);
  EXPECT_TRUE(anim("Blending").isPlaying("Gallop")) << "only the new clip counts as playing";
  EXPECT_FALSE(anim("Blending").isPlaying("Idle"));
  EXPECT_LT(angleBetween(knee("Blending"), idle), angleBetween(knee("Snapping"), idle))
      << "a frame in, the knee has gone only a little of the way";
  // With the frame above this makes 6 frames of 1/60 s, 0.1 s, half of the 0.2 s blend.
  frames(5);
  const float halfway = angleBetween(knee("Blending"), knee("Snapping"));
  EXPECT_GT(halfway, 0.5f) << "a tenth of a second in, it is between the two poses";
  // 13 frames since play(), about 0.217 s, so the blend has just run out.
  frames(7);
  EXPECT_LT(angleBetween(knee("Blending"), knee("Snapping")), 1e-3f)
      << "after 0.2 s it follows the new clip alone";
}

TEST_F(ClipPlayback, ALoopingClipPlaysBackwardAtANegativeSpeed) {
  Animation& a = anim("Snapping");
  a.play("Walk");
  frames(1);
  const float start = a.playTime();
  a.setSpeed("Walk", -1.0f);
  frames(30);
  const float length = a.clipLength("Walk");
  // 30 frames are 0.5 s. The length is added before fmod because fmod keeps a negative sign: with
  // a start of 0.02 and a length of 1, 0.02 - 0.5 + 1 gives 0.52, not -0.48.
  EXPECT_NEAR(a.playTime(), std::fmod(start - 0.5f + length, length), 1e-3f)
      << "half a second backward, wrapped into the clip";
  EXPECT_TRUE(a.isPlaying("Walk"));
}

TEST_F(ClipPlayback, GaitClipsTellTheGroundSpeedTheyWereKeyedFor) {
  Animation& a = anim("Snapping");
  for (const char* gait : {"Walk", "Trot", "Gallop"}) {
    EXPECT_GT(a.clipGroundSpeed(gait), 0.0f) << gait;
  }
  // The order matters as well as the sign: each faster gait must have been keyed for a higher
  // speed than the one before.
  EXPECT_LT(a.clipGroundSpeed("Walk"), a.clipGroundSpeed("Trot"));
  EXPECT_LT(a.clipGroundSpeed("Trot"), a.clipGroundSpeed("Gallop"));
  EXPECT_EQ(a.clipGroundSpeed("Idle"), 0.0f) << "a clip that does not say has none";
}

}  // namespace
}  // namespace engine
