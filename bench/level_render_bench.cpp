// The game's own scenes drawn in a window: the draw calls of every level and of free mode, and
// the frames per second of Level1 at 1920 x 1080 beside a floor, a window that only clears and
// swaps at the same size. The level's "ofFloor" counter is its rate over the floor's, both
// measured in the same run. Needs a display: run under xvfb-run (Mesa's software renderer), e.g.
//   xvfb-run -a build/release/bench/bench_level_render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/platform/hosts/desktop/desktop_window.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/platform/services/key_value_store.h"
#include "engine/render/gl.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/game_types.h"

namespace {

using namespace engine;

// A hidden window of the given size with the game's systems, running one scene.
struct Game {
  Input input;
  DesktopWindow window{input};
  std::unique_ptr<Renderer> renderer;
  MemoryStore store;
  std::unique_ptr<Engine> engine;
  AnimationSystem animation;
  PhysicsSystem physics;
  std::unique_ptr<RenderSystem> rendering;
  std::unique_ptr<AudioSystem> audio;

  // Empty on success, else why not.
  std::string open(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    if (!window.open(options)) return "no display with OpenGL ES 3.0 (run under xvfb-run -a)";
    if (const glm::ivec2 size = window.framebufferSize(); size != glm::ivec2(width, height)) {
      return "the window came out " + std::to_string(size.x) + " x " + std::to_string(size.y) +
             ": give the display room for it";
    }
    renderer = std::make_unique<Renderer>();
    if (!renderer->init()) return "the renderer did not start";
    return {};
  }

  std::string start(const std::string& scene) {
    engine = std::make_unique<Engine>();
    registerEngineTypes();
    game::registerGameTypes();
    engine->setStore(&store);
    engine->screen().width = window.framebufferSize().x;
    engine->screen().height = window.framebufferSize().y;
    rendering = std::make_unique<RenderSystem>(renderer.get());
    audio = std::make_unique<AudioSystem>(createAudioDevice(AudioMode::Simulated));
    engine->addSystem(System::Phase::Simulation, &animation);
    engine->addSystem(System::Phase::Simulation, &physics);
    engine->addSystem(System::Phase::Render, rendering.get());
    engine->addSystem(System::Phase::Render, audio.get());
    engine->setSceneBuilder([](const std::string& name, Scene& into) {
      return SceneLoader::global().loadScene(name, into).ok();
    });
    if (!engine->loadSceneNow(scene)) return "scene " + scene + " did not load";
    // A level opens on its objective; close it so the ride itself is measured.
    if (GameObject* objective = engine->scene().findPath("Objective")) objective->setActive(false);
    for (int i = 0; i < 30; ++i) frame();
    return {};
  }

  ~Game() {
    rendering.reset();
    engine.reset();
    renderer.reset();
  }

  void frame() {
    engine->runFrame(1.0f / 60.0f);
    window.swapBuffers();
  }
};

constexpr int kWideWidth = 1920, kWideHeight = 1080;
double floorFps = 0.0;  // set by the floor benchmark, which runs before the level's

// Runs the loop and gives the frames per second over it, the swaps' waits included.
template <class Frame>
double framesPerSecond(benchmark::State& state, Frame&& frame) {
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  glFinish();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
  return static_cast<double>(state.iterations()) / took.count();
}

// The least a frame can cost at this size: clear colour and depth, swap.
void ClearAndSwap(benchmark::State& state) {
  Game g;
  if (const std::string problem = g.open(kWideWidth, kWideHeight); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  floorFps = framesPerSecond(state, [&] {
    glClearColor(0.5f, 0.6f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g.window.swapBuffers();
  });
  state.counters["fps"] = floorFps;
}
BENCHMARK(ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void Level1Wide(benchmark::State& state) {
  Game g;
  std::string problem = g.open(kWideWidth, kWideHeight);
  if (problem.empty()) problem = g.start("Level1");
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const double fps = framesPerSecond(state, [&] { g.frame(); });
  state.counters["fps"] = fps;
  if (floorFps > 0.0) state.counters["ofFloor"] = fps / floorFps;
  state.counters["drawCalls"] = g.renderer->stats().drawCalls;
}
BENCHMARK(Level1Wide)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The most draw calls of any frame over a second of riding time, at the game's size.
void DrawCalls(benchmark::State& state, const std::string& scene) {
  Game g;
  std::string problem = g.open(960, 640);
  if (problem.empty()) problem = g.start(scene);
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  int most = 0;
  for (auto _ : state) {
    g.frame();
    most = std::max(most, g.renderer->stats().drawCalls);
  }
  state.counters["drawCalls"] = most;
}

[[maybe_unused]] const bool registered = [] {
  std::vector<std::string> scenes = {"FreeModeScene"};
  for (int level = 1; level <= 10; ++level) scenes.push_back("Level" + std::to_string(level));
  for (const std::string& scene : scenes) {
    benchmark::RegisterBenchmark(("DrawCalls/" + scene).c_str(), DrawCalls, scene)
        ->Iterations(60)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
