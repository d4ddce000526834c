/*
 * Runs three ponies along one path and checks their positions at chosen times, their heading, and
 * a restart after the scene is loaded again. On the straight path one unit is one second, so a
 * pony's z is the time since its start. runUntil steps frames up to a time counted from
 * sceneStart, so that field must be set again after a reload.
 */
#include <gtest/gtest.h>

#include "../../engine/core/core_fixture.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/tween/path_tween.h"
#include "game/state/static_variables.h"
#include "game/world/world.h"

namespace game::testing {
namespace {

// A straight 20-unit path along z on the first pony: one unit per second at one lap per 20 s.
// The other ponies wait off the path until they start.
class Ponies : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::registerEngineTypes();
    registerWorldTypes();
    StaticVariables::restoreLaunchValues();
    // Pony1 alone has a path of its own. The others ride it too once PonyPathBrain starts them,
    // which is why their x goes from 50 or 60 to 0.
    addScene("Meadow", R"({"objects": [
      {"name": "Pony1", "components": [{"type": "TweenPath", "curve": "Linear", "closed": false,
                                        "waypoints": [[0, 0, 0], [0, 0, 20]]}]},
      {"name": "Pony2", "position": [50, 0, 0]},
      {"name": "Pony3", "position": [60, 0, 0]},
      {"name": "Brain", "components": [{"type": "PonyPathBrain", "CubeTrans1": "Pony1",
                                        "CubeTrans2": "Pony2", "CubeTrans3": "Pony3"}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Meadow")) << lastError;
  }
  engine::Vec3 at(int pony) {
    return engine.scene().find("Pony" + std::to_string(pony))->transform().position();
  }
  // Runs until `seconds` after the scene (re)started.
  void runUntil(float seconds) {
    while (engine.time().now - sceneStart + 1e-6 < seconds) frames(1);
  }
  double sceneStart = 0.0;
};

TEST_F(Ponies, StartOneAfterAnotherAndLapEveryTwentySeconds) {
  runUntil(3.5f);
  EXPECT_NEAR(at(1).z, 3.5f, 0.05f);
  EXPECT_EQ(at(2), engine::Vec3(50, 0, 0)) << "not yet started";

  // The second pony starts at 4 s and the third at 7 s, so each stands at z 0.5 half a second
  // later.
  runUntil(4.5f);
  EXPECT_NEAR(at(2).z, 0.5f, 0.05f);
  EXPECT_NEAR(at(2).x, 0.0f, 1e-4f);
  EXPECT_EQ(at(3), engine::Vec3(60, 0, 0));

  runUntil(7.5f);
  EXPECT_NEAR(at(3).z, 0.5f, 0.05f);
  EXPECT_NEAR(at(2).z, 3.5f, 0.05f);
  EXPECT_NEAR(at(1).z, 7.5f, 0.05f);
  EXPECT_EQ(engine::runningPathTweens(), 3);

  runUntil(21.0f);
  EXPECT_NEAR(at(1).z, 1.0f, 0.05f) << "the first pony is on its second lap";
  // Past 20 s a lap is taken off: the second pony has run 23.5 s and stands at 3.5, the third 20.5
  // s and stands at 0.5.
  runUntil(27.5f);
  EXPECT_NEAR(at(2).z, 3.5f, 0.05f);
  EXPECT_NEAR(at(3).z, 0.5f, 0.05f);
  EXPECT_EQ(engine::runningPathTweens(), 3) << "the loops never end";
}

TEST_F(Ponies, FaceTheirDirectionOfTravel) {
  // By 8 s the last pony has been moving for one second, so all three have a heading to check.
  runUntil(8.0f);
  for (int pony = 1; pony <= 3; ++pony) {
    EXPECT_NEAR(engine.scene().find("Pony" + std::to_string(pony))->transform().forward().z, 1.0f,
                1e-4f)
        << pony;
  }
}

TEST_F(Ponies, StartAnewEachTimeTheSceneLoads) {
  runUntil(5.0f);
  engine.requestScene("Meadow");
  frames(1);  // the load happens at the end of this frame
  sceneStart = engine.time().now;
  runUntil(2.0f);
  EXPECT_NEAR(at(1).z, 2.0f, 0.05f) << "from the start of the path again";
  EXPECT_EQ(at(2), engine::Vec3(50, 0, 0));
  // Two tweens were running when the scene was replaced at 5 s, so leftovers would make this count
  // 3.
  EXPECT_EQ(engine::runningPathTweens(), 1) << "the old scene's tweens ended with it";
  runUntil(7.5f);
  EXPECT_NEAR(at(2).z, 3.5f, 0.05f);
  EXPECT_NEAR(at(3).z, 0.5f, 0.05f);
  EXPECT_EQ(engine::runningPathTweens(), 3);
}

}  // namespace
}  // namespace game::testing
