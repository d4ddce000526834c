// The cost of one headless frame of a riding level: every component, animation, physics,
// trails and the simulated audio, as the headless runner runs them.
#include <benchmark/benchmark.h>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/platform/services/key_value_store.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"

namespace {

void LevelFrame(benchmark::State& state) {
  engine::Engine e;
  engine::registerEngineTypes();
  game::registerGameTypes();
  engine::MemoryStore store;
  e.setStore(&store);
  engine::AnimationSystem animation;
  engine::PhysicsSystem physics;
  engine::RenderSystem rendering(nullptr);
  engine::AudioSystem audio(engine::createAudioDevice(engine::AudioMode::Simulated));
  e.addSystem(engine::System::Phase::Simulation, &animation);
  e.addSystem(engine::System::Phase::Simulation, &physics);
  e.addSystem(engine::System::Phase::Render, &rendering);
  e.addSystem(engine::System::Phase::Render, &audio);
  e.setSceneBuilder([](const std::string& name, engine::Scene& into) {
    return engine::SceneLoader::global().loadScene(name, into).ok();
  });
  const std::string level = "Level" + std::to_string(state.range(0));
  if (!e.loadSceneNow(level)) {
    state.SkipWithError("the level did not load");
    return;
  }
  // The objective closed, the countdown running, the ponies galloping.
  e.scene().findPath("Objective")->setActive(false);
  for (int i = 0; i < 120; ++i) e.runFrame(1.0f / 60.0f);
  for (auto _ : state) e.runFrame(1.0f / 60.0f);
}
BENCHMARK(LevelFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
