/*
 * Moves a tagged horse collider onto carrot triggers and checks the three results of a pick-up:
 * the static count, the carrot's removal and the sound that started. The field is built by
 * loadField, walkTo places the horse and runs the frame in which physics finds the overlap, and
 * started() lists the clips played so far.
 */
#include <gtest/gtest.h>

#include <string>

#include "../audio/sound_board_fixture.h"
#include "engine/physics/colliders.h"
#include "game/state/static_variables.h"
#include "game/world/world.h"

namespace game::testing {
namespace {

// A field with three carrots along z and a horse collider well away from them; the tests move
// the horse by hand, its collider marked as moving so it enters triggers.
class Carrots : public SoundBoardTest {
 protected:
  // The physics system is a member of the fixture and has to be added to the engine by hand;
  // without it no trigger would fire.
  void SetUp() override {
    SoundBoardTest::SetUp();
    registerWorldTypes();
    engine.addSystem(engine::System::Phase::Simulation, &physics);
  }

  // The carrots stand at z 5, 10 and 15 and the horse at -20. Two radii of 0.5 meet within 1 unit,
  // so the horse touches one carrot at a time and none at the start.
  void loadField(const std::string& horseTag) {
    std::string carrots;
    for (int i = 1; i <= 3; ++i) {
      carrots += R"(, {"name": "Carrot)" + std::to_string(i) + R"(", "position": [0, 0, )" +
                 std::to_string(i * 5) + R"(], "components": [
          {"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
          {"type": "CarrotBehaviour"}]})";
    }
    addScene("Field", R"({"objects": [)" + hudCameraObject() + R"(, {"name": "Horse", "tag": ")" +
                          horseTag +
                          R"(", "position": [0, 0, -20], "components": [
          {"type": "SphereCollider", "radius": 0.5, "moving": true}]})" +
                          carrots + "]}");
    ASSERT_TRUE(engine.loadSceneNow("Field")) << lastError;
    frames(1);
    horse = &engine.scene().find("Horse")->transform();
  }

  void walkTo(float z) {
    horse->setPosition({0, 0, z});
    frames(1);
  }

  bool carrotExists(int i) {
    return static_cast<bool>(engine.scene().find("Carrot" + std::to_string(i)));
  }

  engine::PhysicsSystem physics;
  engine::Transform* horse = nullptr;
};

TEST_F(Carrots, TheHorseCollectsACarrotOnceWithThePickUpSound) {
  loadField("PlayerSide");
  walkTo(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 1);
  EXPECT_FALSE(carrotExists(1));
  EXPECT_TRUE(carrotExists(2));
  EXPECT_EQ(started(), std::vector<std::string>{"carrot_pickup"});
  frames(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 1) << "a collected carrot is gone for good";
}

TEST_F(Carrots, EveryCarrotCountsAndASecondPickUpWaitsForTheFirstSound) {
  loadField("PlayerSide");
  // The pick-ups follow one another frame by frame, so the first clip has no time to end before
  // the other two.
  for (float z : {5.0f, 10.0f, 15.0f}) walkTo(z);
  EXPECT_EQ(StaticVariables::CarrotCount, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(carrotExists(i)) << i;
  EXPECT_EQ(started(), std::vector<std::string>{"carrot_pickup"})
      << "the pick-up sound was still playing";
}

TEST_F(Carrots, WithSoundOffCarrotsStillCountAndGo) {
  // Set before the load, so the whole scene runs muted.
  StaticVariables::soundsEnabled = false;
  loadField("PlayerSide");
  walkTo(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 1);
  EXPECT_FALSE(carrotExists(1));
  EXPECT_EQ(started(), std::vector<std::string>{});
}

class CarrotTags : public Carrots, public ::testing::WithParamInterface<const char*> {};

TEST_P(CarrotTags, OnlyTheExactTagCollects) {
  loadField(GetParam());
  walkTo(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 0);
  EXPECT_TRUE(carrotExists(1));
  EXPECT_EQ(started(), std::vector<std::string>{});
}

// The near misses differ from PlayerSide in case, by a space at either end, or as a shorter word,
// so a comparison that ignores case, trims or matches a prefix would fail here.
INSTANTIATE_TEST_SUITE_P(NearMisses, CarrotTags,
                         ::testing::Values("playerside", "PLAYERSIDE", "PlayerSide ", " PlayerSide",
                                           "Player", "Untagged"));

}  // namespace
}  // namespace game::testing
