// StandOnGround: an object placed by x and z stands on the ground under it when its scene
// starts, whether it was put below or above it, and stays put where there is no ground.
#include "../game_fixture.h"
#include "game/game_types.h"

namespace game {
namespace {

class StandOnGroundTest : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
};

TEST_F(StandOnGroundTest, PutsEachObjectOnTheGroundUnderIt) {
  // A block of ground 1.5 high under x < 10; nothing beyond.
  addScene("S", R"({"objects": [
    {"name": "Ground", "components": [{"type": "BoxCollider", "size": [20, 3, 20],
                                       "center": [0, 0, 0]}]},
    {"name": "Sunk", "position": [2, 0, 3], "components": [{"type": "StandOnGround"}]},
    {"name": "Floating", "position": [-4, 6, 1], "components": [{"type": "StandOnGround"}]},
    {"name": "OffTheEdge", "position": [30, 2, 0], "components": [{"type": "StandOnGround"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  frames(1);
  const auto at = [&](const char* name) {
    return engine.scene().findPath(name)->transform().position();
  };
  EXPECT_NEAR(at("Sunk").y, 1.5f, 1e-4f);
  EXPECT_NEAR(at("Floating").y, 1.5f, 1e-4f);
  EXPECT_EQ(at("Sunk").x, 2.0f) << "only the height changes";
  EXPECT_EQ(at("Sunk").z, 3.0f);
  EXPECT_EQ(at("OffTheEdge").y, 2.0f) << "no ground under it: left where it was";
}

}  // namespace
}  // namespace game
