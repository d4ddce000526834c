/*
 * Checks that horseshoes are collected by touch, recorded in the store, counted on a label and
 * kept away once found. The Horseshoes fixture joins physics, a store in memory and a small field,
 * and places the horse by hand. The record is the shared state: a pick-up writes it, while the
 * counter and newly loaded shoes go by it.
 */
#include <gtest/gtest.h>

#include <string>

#include "../audio/sound_board_fixture.h"
#include "engine/physics/colliders.h"
#include "engine/render/scene_components.h"
#include "game/state/horseshoes.h"
#include "game/ui/ui.h"
#include "game/world/world.h"

namespace game::testing {
namespace {

// Free mode in small: a shoe on the ground, one hung high as the scene generator hangs its
// jump shoes, the counter, and the horse's "PlayerSide" sphere as the horse prefab has it
// (radius 0.75, its centre 1.0 above the horse's feet), moved by hand.
class Horseshoes : public SoundBoardTest {
 protected:
  void SetUp() override {
    SoundBoardTest::SetUp();
    registerWorldTypes();
    registerUiTypes();
    engine.addSystem(engine::System::Phase::Simulation, &physics);
    // The store is a fixture member, so each test starts with an empty record; entries a test
    // needs must be set before loadField().
    engine.setStore(&store);
  }

  // The box reaches from y to y + 0.8 and 1.2 to each side in z. Shoe 10, hung at 1.95, therefore
  // spans heights 1.95 to 2.75.
  static std::string shoe(int number, float y, float z) {
    return R"(, {"name": "Shoe)" + std::to_string(number) + R"(", "position": [0, )" +
           std::to_string(y) + ", " + std::to_string(z) + R"(], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2.4, 0.8, 2.4], "center": [0, 0.4, 0]},
        {"type": "HorseshoePickup", "Number": )" +
           std::to_string(number) + "}]}";
  }

  void loadField() {
    addScene("Field", R"({"objects": [)" + hudCameraObject() + R"(,
        {"name": "Horse", "position": [0, 0, -20], "children": [
          {"name": "Side", "tag": "PlayerSide", "position": [0, 1.0, 0], "components": [
            {"type": "SphereCollider", "radius": 0.75, "moving": true}]}]},
        {"name": "Count", "components": [{"type": "TextLabel"}, {"type": "HorseshoeCounter",
                                                                "Text": "Count"}]})" +
                          shoe(1, 0.0f, 5.0f) + shoe(10, 1.95f, 15.0f) + "]}");
    ASSERT_TRUE(engine.loadSceneNow("Field")) << lastError;
    frames(1);
    horse = &engine.scene().find("Horse")->transform();
  }

  void rideTo(float lift, float z) {
    horse->setPosition({0, lift, z});
    frames(1);
  }

  bool shoeThere(int n) {
    return static_cast<bool>(engine.scene().find("Shoe" + std::to_string(n)));
  }
  std::string counter() {
    return engine.scene().find("Count")->getComponent<engine::TextLabel>()->text;
  }

  engine::PhysicsSystem physics;
  engine::MemoryStore store;
  engine::Transform* horse = nullptr;
};

TEST_F(Horseshoes, ATakenShoeIsStoredAtOnceCountedAndGone) {
  loadField();
  EXPECT_EQ(counter(), "0/10");
  rideTo(0.0f, 5.0f);
  EXPECT_EQ(store.getInt("Horseshoe_1"), 1);
  EXPECT_FALSE(shoeThere(1));
  EXPECT_EQ(started(), std::vector<std::string>{"carrot_pickup"});
  // The label is read one frame after the pick-up, while the stored value is already there in the
  // same frame.
  frames(1);
  EXPECT_EQ(counter(), "1/10");
}

TEST_F(Horseshoes, AHighShoeWaitsForAJump) {
  loadField();
  // The sphere's top is at 1.0 + 0.75 = 1.75, which is 0.2 below the shoe's lower edge.
  for (float z : {13.0f, 15.0f, 17.0f}) rideTo(0.0f, z);
  EXPECT_TRUE(shoeThere(10)) << "a standing horse reached a jump shoe";
  EXPECT_EQ(store.getInt("Horseshoe_10"), 0);
  rideTo(0.0f, 30.0f);
  // Lifted by 0.7 the sphere reaches 2.45, above the shoe's lower edge at 1.95, and z 15.5 lies
  // within its 13.8 to 16.2.
  rideTo(0.7f, 15.5f);  // the top of a jump that clears a 0.7 rail
  EXPECT_FALSE(shoeThere(10));
  EXPECT_EQ(store.getInt("Horseshoe_10"), 1);
}

TEST_F(Horseshoes, FoundShoesStayFoundWhenTheWorldLoadsAgain) {
  store.setInt("Horseshoe_10", 1);
  store.setInt("Horseshoe_4", 1);
  store.setInt("Horseshoe_11", 1);  // no such shoe: not counted
  store.setInt("Horseshoe_2", -7);  // any non-zero value is a found shoe
  loadField();
  EXPECT_TRUE(shoeThere(1));
  EXPECT_FALSE(shoeThere(10)) << "a found shoe came back";
  // Shoes 10, 4 and 2 make three. Shoes 4 and 2 are not in this field, so the count comes from the
  // store and not from the scene.
  EXPECT_EQ(counter(), "3/10");
}

TEST(HorseshoeRecord, MarkingIsOnceAndOnlyForRealShoes) {
  engine::MemoryStore store;
  // Numbers outside 1 to 10 must leave the store without any entry, not even a zero.
  for (int n : {0, 11, -1}) markHorseshoeFound(store, n);
  EXPECT_TRUE(store.all().empty());
  markHorseshoeFound(store, 3);
  // The 5 marks the entry: a second write by markHorseshoeFound would replace it with 1.
  store.setInt("Horseshoe_3", 5);
  markHorseshoeFound(store, 3);
  EXPECT_EQ(store.getInt("Horseshoe_3"), 5) << "a found shoe is not written again";
  EXPECT_EQ(foundHorseshoes(store), 1);
}

}  // namespace
}  // namespace game::testing
