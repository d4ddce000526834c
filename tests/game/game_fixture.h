// A running engine with the game's types, the systems a level needs (animation, physics,
// simulated audio), a memory store, and a stand-in horse model whose clips have known lengths.
#pragma once
#include <memory>

#include "../engine/core/core_fixture.h"
#include "engine/animation/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/platform/services/key_value_store.h"
#include "game/state/settings.h"
#include "game/state/static_variables.h"

namespace game::testing {

// Clips with no channels: only their names and lengths matter to the game's rules.
inline std::shared_ptr<const engine::ModelAsset> clipLengthsModel() {
  auto model = std::make_shared<engine::ModelAsset>();
  model->path = "stand-in horse";
  for (auto [name, length] : {std::pair{"Idle", 3.0f},
                              {"Walk", 1.0f},
                              {"Trot", 0.7f},
                              {"Gallop", 0.55f},
                              {"Jump", 1.0f},
                              {"Rearing", 2.0f}}) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.duration = length;
    model->clips.push_back(clip);
  }
  return model;
}

class GameTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::registerEngineTypes();
    registerTypes();
    StaticVariables::restoreLaunchValues();
    forgetSettings();
    engine.setStore(&store);
    engine.addSystem(engine::System::Phase::Simulation, &animation);
    engine.addSystem(engine::System::Phase::Simulation, &physics);
    engine.addSystem(engine::System::Phase::Render, &audio);
  }
  virtual void registerTypes() = 0;

  // Gives every Animation of the scene the stand-in model.
  void useStandInModel() {
    for (const auto& o : engine.scene().objects()) {
      if (auto* a = o->findComponent<engine::Animation>()) a->model = clipLengthsModel();
    }
  }

  engine::MemoryStore store;
  engine::AnimationSystem animation;
  engine::PhysicsSystem physics;
  engine::AudioSystem audio{engine::createAudioDevice(engine::AudioMode::Simulated)};
};

}  // namespace game::testing
