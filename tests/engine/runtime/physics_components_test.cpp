/*
 * Runs small scenes through PhysicsSystem and checks trigger events, character movement, raycasts
 * and how colliders keep up with their objects. Each test loads a scene from JSON, steps it by
 * whole frames of 1/60 s and then reads positions or casts a ray. Two helper components are
 * registered with the engine for this: one moves a CharacterController at a steady velocity, the
 * other writes down what entered its trigger. The expected numbers follow from the sizes and
 * positions in the scene text.
 */
#include <functional>
#include <vector>

#include "../core/core_fixture.h"
#include "engine/physics/colliders.h"

namespace engine {
namespace {

// File-wide because the engine creates the probes from the scene text, which leaves a test no way
// to hand them a list. SetUp clears it, or events of an earlier test would be counted.
std::vector<std::string> entered;

class TriggerProbe : public Component {
 public:
  void onTriggerEnter(Collider& other) override {
    // Written as receiver<-visitor, so the carrot touched by the horse's child gives Carrot<-Side.
    entered.push_back(gameObject().name() + "<-" + other.gameObject().name());
  }
};

class Mover : public Component {
 public:
  Vec3 velocity{0.0f};
  // Velocity is in units per second, so the distance covered does not depend on the frame length.
  // The object must also carry a CharacterController, as the result is used without a check.
  void onFrame() override { getComponent<CharacterController>()->move(velocity * deltaTime()); }
};

class PhysicsComponents : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerPhysics();
    registerType<TriggerProbe>("TriggerProbe");
    registerType<Mover>("Mover").field("velocity", &Mover::velocity);
    engine.addSystem(System::Phase::Simulation, &physics);
    entered.clear();
  }
  PhysicsSystem physics;
};

// The ground box is 1 thick and centred at -0.5, so its top is y = 0, where the horse's capsule, 2
// high and centred at 1, stands. Side is a solid sphere carried ahead of the horse. The wall is
// 0.2 thick, so its near face is at z = 9.9, and it spans x from -7 to 13.
constexpr const char* kField = R"({"objects": [
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [200, 1, 200], "center": [0, -0.5, 0]}]},
  {"name": "Horse", "position": [0, 0, 0], "components": [
     {"type": "CharacterController", "radius": 0.5, "height": 2, "center": [0, 1, 0]},
     {"type": "Mover", "velocity": [0, 0, 6]}],
   "children": [{"name": "Side", "tag": "PlayerSide", "position": [0, 1, 0.8],
                 "components": [{"type": "SphereCollider", "radius": 0.4, "isTrigger": false}]}]},
  {"name": "Carrot", "position": [0, 0.5, 5], "components": [
     {"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "TriggerProbe"}]},
  {"name": "Wall", "position": [3, 1, 10], "components": [{"type": "BoxCollider", "size": [20, 2, 0.2]}]}
]})";

TEST_F(PhysicsComponents, MovingCollidersEnterTriggersOnceAndBothSidesHear) {
  addScene("S", kField);
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  frames(60);
  // 60 frames are one second at 6 units per second. Side overlaps the capsule from the start, so a
  // controller blocked by its own child would fall short of 6.
  EXPECT_NEAR(engine.scene().findPath("Horse")->transform().position().z, 6.0f, 1e-3f)
      << "the controller does not collide with the colliders it carries";
  // The controller's capsule and the collider on its child both reach the carrot, once each.
  std::vector<std::string> carrotSide;
  for (const auto& e : entered) {
    if (e.rfind("Carrot<-", 0) == 0) carrotSide.push_back(e);
  }
  // Side comes first because it rides 0.8 ahead: it touches the carrot when the horse is near z =
  // 3.45, the capsule only at z = 4. A repeated enter event would make the list longer.
  EXPECT_EQ(carrotSide, (std::vector<std::string>{"Carrot<-Side", "Carrot<-Horse"}));
}

TEST_F(PhysicsComponents, ControllerStopsAtAWallAndSlidesAlongIt) {
  addScene("S", kField);
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  auto* horse = engine.scene().findPath("Horse");
  horse->findComponent<Mover>()->velocity = {2, 0, 6};
  // Three seconds: unhindered the horse would be at z = 18 and x = 6, so the wall has to stop one
  // direction and leave the other.
  frames(180);
  const Vec3 p = horse->transform().position();
  EXPECT_GT(p.z, 9.0f);
  // The wall's centre at 10, less half its thickness and the capsule's radius, gives 9.4; 0.05 is
  // the tolerance.
  EXPECT_LT(p.z, 10.0f - 0.1f - 0.5f + 0.05f) << "the wall holds";
  EXPECT_GT(p.x, 4.0f) << "it slides sideways along the wall";
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
}

TEST_F(PhysicsComponents, RaycastsFindTheFirstEnabledCollider) {
  addScene("S", R"({"objects": [
    {"name": "Near", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]},
    {"name": "Far", "position": [0, 0, 10], "components": [{"type": "BoxCollider"}]},
    {"name": "Hidden", "position": [0, 0, 2], "active": false, "components": [{"type": "BoxCollider"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  auto hit = raycast({0, 0, -5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Near");
  // The ray starts at z = -5 and Near's front face is at 4.5, half a unit before its centre, so
  // the distance is 9.5. The next cast, 9 long, falls short of it.
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  EXPECT_FALSE(raycast({0, 0, -5}, {0, 0, 1}, 9.0f)) << "beyond the distance";

  engine.scene().findPath("Near")->findComponent<BoxCollider>()->setEnabled(false);
  frames(1);
  hit = raycast({0, 0, -5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Far");

  engine.scene().findPath("Hidden")->setActive(true);
  // No frame is run between setActive and this cast, unlike after the setEnabled above: the
  // collider must be found straight away.
  hit = raycast({0, 0, -5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Hidden") << "activated objects join at once";
}

TEST_F(PhysicsComponents, CollidersFollowEveryMoveOfTheirObject) {
  addScene("S", R"({"objects": [
    {"name": "Cart", "position": [0, 0, 5], "children": [
      {"name": "Box", "components": [{"type": "BoxCollider"}]}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  GameObject& cart = *engine.scene().findPath("Cart");
  GameObject& box = *engine.scene().findPath("Cart/Box");
  // Runs a frame, then casts along +Z at the given x and returns the z of the surface hit. A miss
  // gives -1, which matches none of the expected values.
  const auto hitsAt = [&](float x) {
    frames(1);
    auto hit = raycast({x, 0, -5}, {0, 0, 1}, 100.0f);
    return hit ? hit->point.z : -1.0f;
  };
  EXPECT_NEAR(hitsAt(0), 4.5f, 1e-3f);
  // Each step changes the pose some other way; the body must follow every one.
  const struct {
    const char* what;
    std::function<void()> move;
    float x, z;
  } steps[] = {
      {"the parent moved",
       [&] {
         cart.transform().setPosition({0, 0, 8});
       },
       0, 7.5f},
      {"the collider moved",
       [&] {
         // The offset is local to the cart, which has no scale yet, so the box stands at x = 3.
         // The later scale of 2 carries it to x = 6 and makes it 2 wide, with its face at 8 - 1 =
         // 7.
         box.transform().setLocalPosition({3, 0, 0});
       },
       3, 7.5f},
      {"the parent scaled", [&] { cart.transform().setLocalScale(Vec3(2.0f)); }, 6, 7.0f},
      {"the parent turned",
       [&] {
         // A quarter turn about Y swings the offset of 6 from +X to -Z: the box's centre goes to z
         // = 8 - 6 = 2 and its face, one unit nearer, to 1.
         cart.transform().setEulerAngles({0, 90, 0});
       },
       0, 1.0f},
      {"moved while switched off",
       [&] {
         cart.setActive(false);
         // A frame passes while the cart is off, so the move below happens when its collider is
         // already out of play. Switched on again, it must stand at the new place: 20 - 6 - 1 =
         // 13.
         frames(1);
         cart.transform().setPosition({0, 0, 20});
         cart.setActive(true);
       },
       0, 13.0f},
  };
  for (const auto& step : steps) {
    step.move();
    EXPECT_NEAR(hitsAt(step.x), step.z, 1e-3f) << step.what;
  }
  // Unparenting keeps the pose in the world, so the hit stays at 13. Moving the cart afterwards
  // shows that the old link is really gone.
  box.transform().setParent(nullptr);
  EXPECT_NEAR(hitsAt(0), 13.0f, 1e-3f) << "taken off the cart where it stood";
  cart.transform().setPosition({0, 0, 40});
  EXPECT_NEAR(hitsAt(0), 13.0f, 1e-3f) << "no longer follows the cart";
}

TEST_F(PhysicsComponents, DestroyedCollidersLeaveTheWorld) {
  addScene("S", R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  // The hit before the destruction proves that the ray is aimed right, so the miss afterwards
  // means something.
  ASSERT_TRUE(raycast({0, 0, -5}, {0, 0, 1}, 100.0f));
  engine.scene().destroy(*engine.scene().findPath("Box"));
  frames(1);
  EXPECT_FALSE(raycast({0, 0, -5}, {0, 0, 1}, 100.0f));
}

TEST_F(PhysicsComponents, GravityBringsAControllerDownOntoTheTerrain) {
  addScene("S", R"({"objects": [
    {"name": "Ground", "components": [{"type": "TerrainCollider", "size": [60, 0, 60], "cellSize": 2,
                                        "hills": [[10, 0, 4]], "hillRadius": 6}]},
    {"name": "Horse", "position": [0, 3, 0], "components": [
       {"type": "CharacterController", "gravity": 20, "center": [0, 1, 0]},
       {"type": "Mover", "velocity": [4, 0, 0]}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  frames(60);
  auto& horse = engine.scene().findPath("Horse")->transform();
  // One second at 4 units per second, with room for what the slope costs.
  EXPECT_NEAR(horse.position().x, 4.0f, 0.2f);
  // The hill's top is 4 high at x = 10 and its radius is 6. At x = 4 the horse is 6 away, so the
  // height is 4 * exp(-1), about 1.47. It started at y = 3, above the slope, and has to fall onto
  // it.
  EXPECT_NEAR(horse.position().y, 4.0f * std::exp(-36.0f / 36.0f), 0.25f) << "on the hill's side";
  EXPECT_TRUE(engine.scene().findPath("Horse")->findComponent<CharacterController>()->isGrounded());
}

}  // namespace
}  // namespace engine
