// How big a carrot looks from the riding camera: the level's own camera and the real carrot
// prefab (its model and scale), the carrot's vertices projected onto a 960x640 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../game_fixture.h"
#include "engine/core/files.h"
#include "engine/render/scene_components.h"
#include "game/game_types.h"

namespace game::testing {
namespace {

class CarrotSize : public GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }

  // The authored riding camera of a level scene: its place and its lens, without the
  // components that follow the horse.
  static nlohmann::json ridingCamera(const std::string& level) {
    std::ifstream file(engine::assetPath("scenes/" + level + ".json"));
    nlohmann::json scene = nlohmann::json::parse(file);
    for (nlohmann::json& o : scene["objects"]) {
      if (o["name"] != "MainCamera") continue;
      nlohmann::json lens;
      for (const auto& c : o["components"]) {
        if (c["type"] == "Camera") lens = c;
      }
      o["components"] = {lens};
      return o;
    }
    return {};
  }

  // Screen height in pixels of everything the carrot draws as meshes, at rest.
  float carrotPixelHeight(const std::string& level, float distance) {
    nlohmann::json camera = ridingCamera(level);
    EXPECT_FALSE(camera.is_null()) << level;
    const nlohmann::json scene = {{"objects", {camera}}};
    addScene("View", scene.dump());
    EXPECT_TRUE(engine.loadSceneNow("View")) << lastError;
    const engine::Transform& eye = engine.scene().find("MainCamera")->transform();
    engine::Vec3 ahead = eye.forward();
    ahead.y = 0.0f;
    const engine::Vec3 spot = eye.position() + glm::normalize(ahead) * distance;
    nlohmann::json carrot = {
        {"name", "Carrot"}, {"prefab", "Carrot"}, {"position", {spot.x, 0.0f, spot.z}}};
    addScene("Field", nlohmann::json{{"objects", {camera, carrot}}}.dump());
    EXPECT_TRUE(engine.loadSceneNow("Field")) << lastError;

    const engine::Camera& view =
        *engine.scene().find("MainCamera")->findComponent<engine::Camera>();
    float low = 1e9f, high = -1e9f;
    int meshes = 0;
    for (const auto& o : engine.scene().objects()) {
      const auto* renderer = o->findComponent<engine::MeshRenderer>();
      if (!renderer || !renderer->mesh()) continue;
      ++meshes;
      const engine::Mat4& toWorld = o->transform().localToWorld();
      for (const engine::Vec3& p : renderer->mesh()->positions) {
        const engine::Vec3 pixel = view.worldToScreenPoint(engine::Vec3(toWorld * glm::vec4(p, 1)));
        low = std::min(low, pixel.y);
        high = std::max(high, pixel.y);
      }
    }
    EXPECT_GT(meshes, 0) << "the carrot draws no mesh";
    return high - low;
  }
};

TEST_F(CarrotSize, ACarrotThirtyUnitsAheadOfTheRidingCameraIsAtLeastSixteenPixelsTall) {
  engine.screen().width = 960;
  engine.screen().height = 640;
  const float height = carrotPixelHeight("Level1", 30.0f);
  RecordProperty("pixels", std::to_string(height));
  EXPECT_GE(height, 16.0f);
}

}  // namespace
}  // namespace game::testing
