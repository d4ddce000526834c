// Every riding scene is a bounded world in which every carrot can be ridden to. The horse's own
// character controller explores the scene as built from its file: from the start it steps to
// each neighbouring point of a grid, the way a ride would, until nothing new is reached. What it
// reaches must stay well inside the ground, and each carrot must stand on a reached, gentle spot
// where the horse touches no solid collider.
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/platform/runtime/runtime.h"
#include "game/game_types.h"
#include "game/state/static_variables.h"
#include "game/world/carrot_behaviour.h"
#include "scene_text.h"

namespace {

using engine::Vec3;

constexpr float kCell = 1.0f;
constexpr float kArrived = 0.02f;      // a step ends this close to its target, or it was blocked
constexpr float kGroundMargin = 20.f;  // reachable places stay this far inside the ground's edge
constexpr int kMostCells = 200000;     // far more than any arena: more means the world leaks

class RidingScene : public game::testing::GameTest,
                    public ::testing::WithParamInterface<std::string> {
 protected:
  void registerTypes() override { game::registerGameTypes(); }

  void SetUp() override {
    GameTest::SetUp();
    addScene(GetParam(), assets_test::sceneText(GetParam()));
    ASSERT_TRUE(engine.loadSceneNow(GetParam())) << lastError;
    horse = engine.scene().findPath("Horse");
    ASSERT_NE(horse, nullptr);
    controller = horse->findComponent<engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    // Brings every collider into the physics world.
    engine::raycast({0, 1000, 0}, {0, -1, 0}, 1.0f);
  }

  // One step of the horse from `from` toward `to`; where it ended, and whether it stands there.
  std::pair<Vec3, bool> step(Vec3 from, Vec3 to) {
    controller->placeAt(from);
    controller->move({to.x - from.x, -0.05f, to.z - from.z});
    return {horse->transform().position(), controller->isGrounded()};
  }

  // Grid points the horse reaches from its start, with where it stood on each.
  void explore() {
    const Vec3 start = horse->transform().position();
    origin = start;
    std::deque<std::pair<int, int>> open{{0, 0}};
    reached[{0, 0}] = start;
    while (!open.empty() && static_cast<int>(reached.size()) < kMostCells) {
      auto [i, j] = open.front();
      open.pop_front();
      const Vec3 here = reached[{i, j}];
      for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const std::pair<int, int> next{i + di, j + dj};
        if (reached.count(next)) continue;
        const Vec3 target = origin + Vec3(next.first * kCell, 0.0f, next.second * kCell);
        auto [at, grounded] = step(here, target);
        if (!grounded || std::hypot(at.x - target.x, at.z - target.z) > kArrived) continue;
        reached[next] = at;
        open.push_back(next);
      }
    }
  }

  // The ground's height under a point, from above.
  float groundAt(float x, float z) {
    auto hit = engine::raycast({x, 500.0f, z}, {0, -1, 0}, 1000.0f);
    return hit ? hit->point.y : -1e9f;
  }

  // The terrain's own height at a point, whatever stands on it.
  float terrainAt(float x, float z) {
    const engine::GameObject* terrain = engine.scene().findPath("Terrain");
    const engine::physics::HeightField& field =
        terrain->findComponent<engine::TerrainCollider>()->field();
    const Vec3 corner = terrain->transform().position();
    return field.heightAt(x - corner.x + 0.5f * field.sizeX(), z - corner.z + 0.5f * field.sizeZ());
  }

  engine::GameObject* horse = nullptr;
  engine::CharacterController* controller = nullptr;
  Vec3 origin{0.0f};
  std::map<std::pair<int, int>, Vec3> reached;
};

TEST_P(RidingScene, IsBoundedWithGroundBeyondItsEdge) {
  const engine::GameObject* terrain = engine.scene().findPath("Terrain");
  ASSERT_NE(terrain, nullptr);
  const auto* ground = terrain->findComponent<engine::TerrainCollider>();
  ASSERT_NE(ground, nullptr);
  const Vec3 middle = terrain->transform().position();
  explore();
  ASSERT_LT(static_cast<int>(reached.size()), kMostCells) << "the horse rides on without end";
  float closest = 1e9f;
  for (const auto& [cell, at] : reached) {
    const float edge = std::min(0.5f * ground->size.x - std::abs(at.x - middle.x),
                                0.5f * ground->size.z - std::abs(at.z - middle.z));
    closest = std::min(closest, edge);
  }
  EXPECT_GT(closest, kGroundMargin) << "a reachable place is near the end of the ground";
}

// The challenge levels (free mode has no carrots).
class ChallengeLevel : public RidingScene {};

TEST_P(ChallengeLevel, EveryCarrotCanBeRiddenTo) {
  std::vector<engine::GameObject*> carrots;
  for (const auto& o : engine.scene().objects()) {
    if (o->findComponent<game::CarrotBehaviour>()) carrots.push_back(o.get());
  }
  ASSERT_FALSE(carrots.empty());
  explore();
  const float steepest = std::tan(glm::radians(controller->slopeLimit * 0.5f));
  for (engine::GameObject* carrot : carrots) {
    SCOPED_TRACE(carrot->name());
    const Vec3 spot = carrot->transform().position();
    // Clear: standing on the spot, the horse is pushed by nothing.
    Vec3 standing{spot.x, groundAt(spot.x, spot.z), spot.z};
    auto [still, stands] = step(standing, standing);
    EXPECT_TRUE(stands);
    EXPECT_LT(std::hypot(still.x - spot.x, still.z - spot.z), 1e-3f)
        << "closer than the horse's radius to a solid collider";
    // Gentle: the ground around it is far from the slope limit.
    const float h = 0.5f;
    const float dx = terrainAt(spot.x + h, spot.z) - terrainAt(spot.x - h, spot.z);
    const float dz = terrainAt(spot.x, spot.z + h) - terrainAt(spot.x, spot.z - h);
    EXPECT_LT(std::hypot(dx, dz) / (2 * h), steepest) << "on a steep slope";
    // Reached: from the nearest reached grid point, one step ends on it.
    const std::pair<int, int> cell{static_cast<int>(std::lround((spot.x - origin.x) / kCell)),
                                   static_cast<int>(std::lround((spot.z - origin.z) / kCell))};
    auto near = reached.find(cell);
    ASSERT_NE(near, reached.end()) << "no way there from the start";
    auto [at, grounded] = step(near->second, spot);
    EXPECT_TRUE(grounded);
    EXPECT_LT(std::hypot(at.x - spot.x, at.z - spot.z), kArrived) << "blocked just before it";
  }
}

std::vector<std::string> levels() {
  std::vector<std::string> names;
  for (int n = 1; n <= game::kLevelCount; ++n) names.push_back("Level" + std::to_string(n));
  return names;
}

std::vector<std::string> ridingScenes() {
  std::vector<std::string> names = levels();
  names.push_back("FreeModeScene");
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scenes, RidingScene, ::testing::ValuesIn(ridingScenes()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Scenes, ChallengeLevel, ::testing::ValuesIn(levels()),
                         [](const auto& info) { return info.param; });

}  // namespace
