/*
 * Checks how a plate with CountBump scales when StaticVariables::CarrotCount rises. A test frame
 * is 1/60 second, so the half-second bump lasts 30 frames.
 */
#include "game/ui/count_bump.h"

#include "../game_fixture.h"
#include "game/game_types.h"
#include "game/state/static_variables.h"

namespace game {
namespace {

class Bump : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
  void SetUp() override {
    GameTest::SetUp();
    // The rest scale differs between x and the other axes, so the last checks would fail if the
    // spring returned to 1 everywhere.
    addScene("Hud", R"({"objects": [{"name": "Plate", "scale": [1.2, 1, 1], "components": [
        {"type": "CountBump", "grow": 1.5, "seconds": 0.5}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Hud")) << lastError;
    frames(1);
    plate = &engine.scene().find("Plate")->transform();
  }
  engine::Transform* plate = nullptr;
};

TEST_F(Bump, EachPickUpMakesThePlateLeapAndSpringBackToItsRestingSize) {
  frames(10);
  EXPECT_FLOAT_EQ(plate->localScale().x, 1.2f) << "still while nothing is collected";
  ++StaticVariables::CarrotCount;
  frames(1);
  EXPECT_GT(plate->localScale().x, 1.2f * 1.2f) << "the leap";
  EXPECT_GT(plate->localScale().y, 1.2f);
  frames(12);
  // A second carrot while the first bump still springs: a fresh leap.
  const float during = plate->localScale().x;
  // Only 13 of the first bump's 30 frames have run here.
  ++StaticVariables::CarrotCount;
  frames(1);
  EXPECT_GT(plate->localScale().x, during + 0.1f);
  EXPECT_GT(plate->localScale().x, 1.2f * 1.3f);
  // With the frame above this makes 31, one more than the second bump lasts.
  frames(30);
  EXPECT_FLOAT_EQ(plate->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(plate->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(plate->localScale().z, 1.0f);
}

}  // namespace
}  // namespace game
