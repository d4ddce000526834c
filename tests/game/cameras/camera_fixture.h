// A running engine with the camera components registered, and helpers to read a component's
// derived state by its registered name (what state dumps show).
#pragma once
#include <string>
#include <variant>

#include "../../engine/core/core_fixture.h"
#include "engine/core/registry.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/render/scene_components.h"
#include "game/cameras/cameras.h"
#include "game/state/static_variables.h"

namespace game::testing {

class CameraTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::registerEngineTypes();
    engine::registerRenderComponents();
    registerCameraTypes();
    StaticVariables::restoreLaunchValues();
  }

  void load(const std::string& json) {
    addScene("S", json);
    ASSERT_TRUE(engine.loadSceneNow("S")) << lastError;
  }
  engine::Transform& object(const std::string& name) {
    return engine.scene().find(name)->transform();
  }
  template <class T>
  T& component(const std::string& objectName) {
    return *engine.scene().find(objectName)->template findComponent<T>();
  }
  static float stateOf(const engine::Component& c, const char* field) {
    return std::get<float>(c.type().field(field)->get(c));
  }

  // A finger that lands, then moves by `delta` in the next frame.
  void drag(int finger, engine::Vec2 from, engine::Vec2 delta) {
    engine.input().touchEvent(engine::RawTouch::Down, finger, from);
    frames(1);
    engine.input().touchEvent(engine::RawTouch::Move, finger, from + delta);
    frames(1);
    engine.input().touchEvent(engine::RawTouch::Up, finger, from + delta);
    frames(1);
  }
};

// Degrees in (-180, 180].
inline float signedAngle(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace game::testing
