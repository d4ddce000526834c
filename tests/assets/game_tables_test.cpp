// The game's tables against the scenes the generator wrote from its own: the levels of the
// build list are Level1 to Level<kLevelCount>, horse selection has one horse per coat where its
// camera stop frames it, and free mode hides one horseshoe of each number.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/files.h"
#include "game/horse/coats.h"
#include "game/state/horseshoes.h"
#include "game/state/static_variables.h"

namespace {

using nlohmann::json;

json assetFile(const std::string& name) {
  auto text = engine::readTextFile(engine::assetPath(name));
  EXPECT_TRUE(text) << text.error();
  return text ? json::parse(*text, nullptr, false) : json();
}

json sceneFile(const std::string& name) {
  return assetFile("scenes/" + name + ".json");
}

const json& component(const json& object, const std::string& type) {
  for (const json& c : object.at("components")) {
    if (c.value("type", "") == type) return c;
  }
  ADD_FAILURE() << "no " << type << " on " << object.value("name", "?");
  static const json none = json::object();
  return none;
}

const json* topObject(const json& scene, const std::string& name) {
  const auto objects = scene.find("objects");
  if (objects == scene.end()) return nullptr;
  for (const json& o : *objects) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

TEST(GameTables, TheBuildListHoldsEveryLevelOfTheCountAndNoOther) {
  const json build = sceneFile("build");
  std::vector<std::string> levels;
  for (const json& scene : build["scenes"]) {
    const std::string name = scene.get<std::string>();
    if (name.rfind("Level", 0) == 0 && name != "LevelSelection") levels.push_back(name);
  }
  std::vector<std::string> expected;
  for (int n = 1; n <= game::kLevelCount; ++n) expected.push_back("Level" + std::to_string(n));
  EXPECT_EQ(levels, expected) << "tools/scenes/levels.py THEMES and game::kLevelCount differ";
}

TEST(GameTables, HorseSelectionShowsEachCoatWhereItsCameraStopFramesIt) {
  const json scene = sceneFile("HorseSelection");
  for (int id = 1; id <= game::kCoatCount; ++id) {
    SCOPED_TRACE(id);
    const json* horse = topObject(scene, "Horse" + std::to_string(id));
    ASSERT_TRUE(horse) << "tools/scenes/menus.py HORSE_STOPS has no horse for this coat";
    const game::Coat& coat = game::kCoats[static_cast<std::size_t>(id - 1)];
    EXPECT_EQ(horse->at("set").at("Body:SkinnedMeshRenderer.texture"), coat.texture);
    EXPECT_NEAR(horse->at("position")[2].get<float>(), coat.cameraZ + 1.5f, 0.01f);
  }
  EXPECT_FALSE(topObject(scene, "Horse" + std::to_string(game::kCoatCount + 1)))
      << "a horse with no coat in the table";
}

TEST(GameTables, FreeModeHidesEveryHorseshoeOnce) {
  const json scene = sceneFile("FreeModeScene");
  std::multiset<int> numbers;
  for (const json& o : scene["objects"]) {
    if (o.value("prefab", "") == "Horseshoe") {
      numbers.insert(o.at("set").at("HorseshoePickup.Number").get<int>());
    }
  }
  std::multiset<int> expected;
  for (int n = 1; n <= game::kHorseshoeCount; ++n) expected.insert(n);
  EXPECT_EQ(numbers, expected);
}

}  // namespace

namespace {

// A shoe hung high is out of reach of the horse's "PlayerSide" sphere on the ground and in
// reach at the top of a jump over a 0.7 rail; one on the ground is taken by riding through.
TEST(FreeModeHorseshoes, HighOnesWaitForAJumpOfPointSevenAndLowOnesDoNot) {
  constexpr float kJumpLift = 0.7f;
  const json horse = assetFile("prefabs/Horse.json");
  const json* side = nullptr;
  for (const json& child : horse.at("children")) {
    if (child.value("tag", "") == "PlayerSide") side = &child;
  }
  ASSERT_TRUE(side);
  const float reachTop = side->at("position")[1].get<float>() +
                         component(*side, "SphereCollider").at("radius").get<float>();
  const json shoe = assetFile("prefabs/Horseshoe.json");
  const json& box = component(shoe, "BoxCollider");
  const float boxBottom = box.at("center")[1].get<float>() - box.at("size")[1].get<float>() / 2.0f;
  const json scene = sceneFile("FreeModeScene");
  int high = 0;
  for (const json& o : scene["objects"]) {
    if (o.value("prefab", "") != "Horseshoe") continue;
    SCOPED_TRACE(o.value("name", ""));
    const float bottom = o.at("position")[1].get<float>() + boxBottom;
    if (bottom > 0.0f) {
      ++high;
      EXPECT_GT(bottom, reachTop + 0.1f) << "a standing horse reaches it";
      EXPECT_LT(bottom, reachTop + kJumpLift - 0.3f) << "a jump barely reaches it";
    } else {
      EXPECT_LT(bottom, reachTop);
    }
  }
  EXPECT_GT(high, 0) << "no shoe asks for a jump";
}

}  // namespace
