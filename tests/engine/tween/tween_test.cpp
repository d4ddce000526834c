/*
 * Runs scale tweens on a button and position tweens along a path, then checks the transforms after
 * a counted number of frames. Sixty frames make a second, so the expected positions follow from
 * path length and duration. The fixture registers the tween types before it loads the scene that
 * uses them, and keeps pointers into that scene. Both ponies can follow the path, which belongs to
 * Pony1's component.
 */
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

class Tweens : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerTweens();
    addScene("S", R"({"objects": [{"name": "Button", "scale": [1, 1, 3]},
      {"name": "Pony1", "components": [{"type": "TweenPath", "curve": "Linear", "closed": false,
                                        "waypoints": [[0, 0, 0], [0, 0, 10], [10, 0, 10]]}]},
      {"name": "Pony2"}]})");
    addScene("Other", R"({"objects": []})");
    ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
    // These pointers reach into scene S and must not be used once another scene has replaced it.
    button = engine.scene().findPath("Button");
    pony1 = &engine.scene().findPath("Pony1")->transform();
    pony2 = &engine.scene().findPath("Pony2")->transform();
  }
  PathPlugin plugin(bool orient) {
    PathPlugin p = pony1->gameObject().findComponent<TweenPath>()->makePlugin();
    p.orientToPath = orient;
    return p;
  }
  // A loop count of -1 repeats without end.
  TweenParams endless(bool orient = true) {
    return {"position", plugin(orient), -1, LoopType::Restart, Ease::Linear};
  }
  GameObject* button = nullptr;
  Transform* pony1 = nullptr;
  Transform* pony2 = nullptr;
};

TEST_F(Tweens, ScaleSettlesOnItsTargetAndLeavesZAlone) {
  tweenScale(*button, 0.5f, 0.25f, 0.4f, Ease::ElasticOut);
  float lowest = 1.0f;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    lowest = std::min(lowest, button->transform().localScale().x);
  }
  EXPECT_LT(lowest, 0.5f) << "elastic: overshoots before settling";
  // The tween takes 0.4 s, or 24 frames, so after 30 it has finished and must sit exactly on its
  // target.
  EXPECT_EQ(button->transform().localScale(), Vec3(0.5f, 0.25f, 3.0f));
}

TEST_F(Tweens, ANewRequestReplacesTheRunningOneFromWhereItReached) {
  tweenScale(*button, 0.5f, 0.5f, 0.4f, Ease::ElasticOut);
  frames(6);
  const float reached = button->transform().localScale().x;
  EXPECT_NE(reached, 1.0f);
  tweenScale(*button, 1.0f, 1.0f, 0.4f, Ease::ElasticOut);
  frames(1);
  // The second tween starts from the scale reached, so it must not jump to the first one's target.
  EXPECT_NE(button->transform().localScale().x, 0.5f);
  frames(30);
  EXPECT_EQ(button->transform().localScale(), Vec3(1.0f, 1.0f, 3.0f));
}

TEST_F(Tweens, RepeatingTheSameRequestDoesNotDisturbTheMotion) {
  std::vector<float> once, repeated;
  tweenScale(*button, 0.5f, 0.5f, 0.4f, Ease::ElasticOut);
  for (int i = 0; i < 30; ++i) {
    frames(1);
    once.push_back(button->transform().localScale().x);
  }
  button->transform().setLocalScale({1, 1, 3});
  tweenScale(*button, 0.25f, 0.25f, 0.4f, Ease::ElasticOut);  // a different request restarts
  frames(30);
  // Puts the start back to what it was for the first recording; otherwise the two could not be
  // compared value by value.
  button->transform().setLocalScale({1, 1, 3});
  tweenScale(*button, 0.5f, 0.5f, 0.4f, Ease::ElasticOut);
  for (int i = 0; i < 30; ++i) {
    frames(1);
    // Were this to restart the tween, each frame would begin the easing anew and the recordings
    // would differ.
    tweenScale(*button, 0.5f, 0.5f, 0.4f, Ease::ElasticOut);
    repeated.push_back(button->transform().localScale().x);
  }
  EXPECT_EQ(once, repeated);
}

TEST_F(Tweens, PathTweenMovesAtConstantSpeedAndRestartsEachLoop) {
  initPathTweens({true, true, true});
  // Two legs of 10 units in 20 s is one unit per second.
  startTween(*pony1, 20.0f, endless(false));
  frames(300);  // 5 s: a quarter of the 20-unit path
  EXPECT_NEAR(pony1->position().z, 5.0f, 0.05f);
  frames(600);  // 15 s: three quarters, on the second leg
  EXPECT_NEAR(pony1->position().x, 5.0f, 0.05f);
  EXPECT_NEAR(pony1->position().z, 10.0f, 0.05f);
  frames(360);  // 21 s: one second into the second lap, back near the start
  EXPECT_NEAR(pony1->position().z, 1.0f, 0.05f);
  EXPECT_NEAR(pony1->position().x, 0.0f, 0.05f);
}

TEST_F(Tweens, OrientToPathFacesTheDirectionOfTravel) {
  initPathTweens({true, true, true});
  startTween(*pony2, 20.0f, endless(true));
  frames(60);
  EXPECT_NEAR(pony2->forward().z, 1.0f, 1e-3f);
  // Fifteen seconds in, the pony is halfway along the second leg, which runs along x.
  frames(14 * 60);
  EXPECT_NEAR(pony2->forward().x, 1.0f, 1e-3f);
}

TEST_F(Tweens, UpdaterSurvivesLoadsShowsTheCountAndDropsDeadTargets) {
  initPathTweens({true, true, true});
  startTween(*pony1, 20.0f, endless());
  startTween(*pony2, 20.0f, endless());
  EXPECT_EQ(runningPathTweens(), 2);
  EXPECT_TRUE(engine.scene().find("PathTweens: 2 tweens"));
  startTween(*pony2, 20.0f, endless());  // overwrite replaces pony2's tween
  EXPECT_EQ(runningPathTweens(), 2);
  // The load happens during the following frames. The updater's object must outlive it while the
  // tweens on the old scene's ponies go.
  engine.requestScene("Other");
  frames(2);
  EXPECT_EQ(runningPathTweens(), 0);
  EXPECT_TRUE(engine.scene().find("PathTweens: 0 tweens"));
}

TEST_F(Tweens, FiniteLoopsEndAtThePathsEnd) {
  // Two loops of 1 s need 120 frames, so 150 are enough. The pony stays at the last waypoint and
  // does not return to the start.
  startTween(*pony1, 1.0f, {"position", plugin(false), 2, LoopType::Restart, Ease::Linear});
  frames(150);
  EXPECT_EQ(runningPathTweens(), 0);
  EXPECT_NEAR(pony1->position().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
