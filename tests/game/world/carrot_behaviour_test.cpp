/*
 * Checks what happens when a horse's collider enters a carrot's trigger: the count rises, the
 * carrot leaves the scene and a sound starts. The Carrots fixture builds a field, adds a physics
 * system to the engine and places the horse by hand, one frame per move. Tests load a scene before
 * moving the horse, because the horse pointer is set from the loaded scene. Expected counts are
 * absolute, so they rely on CarrotCount being 0 when a test begins.
 */
#include <gtest/gtest.h>

#include <string>

#include "../audio/sound_board_fixture.h"
#include "engine/physics/colliders.h"
#include "engine/render/scene_components.h"
#include "game/state/static_variables.h"
#include "game/world/world.h"

namespace game::testing {
namespace {

// A field with three carrots along z and a horse collider well away from them; the tests move
// the horse by hand, its collider marked as moving so it enters triggers.
class Carrots : public SoundBoardTest {
 protected:
  void SetUp() override {
    SoundBoardTest::SetUp();
    registerWorldTypes();
    // The triggers are entered through this system, so without it the horse would pass through the
    // carrots unnoticed.
    engine.addSystem(engine::System::Phase::Simulation, &physics);
  }

  void loadField(const std::string& horseTag) {
    std::string carrots;
    // Each piece begins with a comma because the carrots are appended after the horse in the
    // object list. They stand at z 5, 10 and 15.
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

  // The horse jumps straight to z and does not sweep the way there. Both spheres have radius 0.5,
  // so it touches a carrot only when it lands less than 1 unit away, and carrots 5 units apart are
  // taken one at a time. The frame lets physics see the new position.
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
  // The horse stays on the spot for these frames, so a carrot that could be collected twice would
  // raise the count.
  frames(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 1) << "a collected carrot is gone for good";
}

TEST_F(Carrots, EveryCarrotCountsAndASecondPickUpWaitsForTheFirstSound) {
  loadField("PlayerSide");
  // The three pick-ups fall in three successive frames, 0.05 seconds in all, so the later two come
  // while the first sound still plays and start none of their own.
  for (float z : {5.0f, 10.0f, 15.0f}) walkTo(z);
  EXPECT_EQ(StaticVariables::CarrotCount, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(carrotExists(i)) << i;
  EXPECT_EQ(started(), std::vector<std::string>{"carrot_pickup"})
      << "the pick-up sound was still playing";
}

TEST_F(Carrots, WithSoundOffCarrotsStillCountAndGo) {
  // Switched off before the scene loads, so the setting holds from the carrots' first frame.
  StaticVariables::soundsEnabled = false;
  loadField("PlayerSide");
  walkTo(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 1);
  EXPECT_FALSE(carrotExists(1));
  EXPECT_EQ(started(), std::vector<std::string>{});
}

// A carrot with its burst: the carrot goes at once, the burst stays where it stood, swells,
// fades and is gone after its time.
TEST_F(Carrots, ATakenCarrotLeavesItsBurstBehindForAMoment) {
  // The burst is an inactive child 0.6 above the carrot. With the carrot's scale of 1.4 its world
  // height is 0.6 x 1.4 = 0.84, the value checked below. The horse passes at x 0 and the carrot
  // stands at x 0.5, still within reach.
  addScene("Burst", R"({"objects": [)" + hudCameraObject() + R"(,
      {"name": "Horse", "tag": "PlayerSide", "position": [0, 0, -20], "components": [
        {"type": "SphereCollider", "radius": 0.5, "moving": true}]},
      {"name": "Carrot", "position": [0.5, 0, 5], "scale": 1.4, "components": [
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
        {"type": "CarrotBehaviour", "Pop": "Carrot/Pop"}], "children": [
        {"name": "Pop", "active": false, "position": [0, 0.6, 0], "components": [
          {"type": "SpriteRenderer", "color": [1, 1, 1, 1]},
          {"type": "PickupPop", "seconds": 0.5, "growTo": 3}]}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Burst")) << lastError;
  frames(1);
  horse = &engine.scene().find("Horse")->transform();
  walkTo(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 1);
  EXPECT_FALSE(engine.scene().find("Carrot")) << "the carrot goes at once";
  auto pop = engine.scene().find("Pop");
  ASSERT_TRUE(pop) << "the burst outlives its carrot";
  // The burst has to be detached from the carrot, or it would go together with its parent.
  EXPECT_EQ(pop->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(pop->transform().position(), engine::Vec3(0.5f, 0.84f, 5)), 0.0f,
              1e-4f);
  const float startScale = pop->transform().lossyScale().x;
  EXPECT_NEAR(startScale, 1.4f, 1e-4f) << "it keeps its place and size in the world";
  frames(15);  // half its time
  const auto* sprite = pop->findComponent<engine::SpriteRenderer>();
  EXPECT_GT(pop->transform().lossyScale().x, startScale * 1.5f);
  EXPECT_LT(sprite->color.a, 1.0f);
  EXPECT_GT(sprite->color.a, 0.3f);
  // 15 + 16 = 31 frames, just past the 30 that make up its half second.
  frames(16);
  EXPECT_FALSE(engine.scene().find("Pop")) << "gone after its half second";
}

class CarrotTags : public Carrots, public ::testing::WithParamInterface<const char*> {};

TEST_P(CarrotTags, OnlyTheExactTagCollects) {
  loadField(GetParam());
  walkTo(5);
  EXPECT_EQ(StaticVariables::CarrotCount, 0);
  EXPECT_TRUE(carrotExists(1));
  EXPECT_EQ(started(), std::vector<std::string>{});
}

// The values differ from "PlayerSide" by letter case, by a space at either end or by a missing
// part, so a comparison that trims, ignores case or matches a prefix would fail here.
INSTANTIATE_TEST_SUITE_P(NearMisses, CarrotTags,
                         ::testing::Values("playerside", "PLAYERSIDE", "PlayerSide ", " PlayerSide",
                                           "Player", "Untagged"));

}  // namespace
}  // namespace game::testing
