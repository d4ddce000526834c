// The game's own scenes drawn in a window: the draw calls of every level and of free mode, and
// the frames per second of Level1 at 1920 x 1080 beside a floor, a window that only clears and
// swaps at the same size. The level's "ofFloor" counter is its rate over the floor's, both
// measured in the same run. Needs a display: run under xvfb-run (Mesa's software renderer), e.g.
//   xvfb-run -a build/release/bench/bench_level_render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/window_fixture.h"
#include "engine/render/gl.h"

namespace {

using bench::WindowedGame;

// The scene running, past its opening: a level opens on its objective, closed here so that the
// ride itself is measured.
std::string startLevel(WindowedGame& g, const std::string& scene) {
  const std::string problem = g.start(scene);
  if (!problem.empty()) return problem;
  if (engine::GameObject* objective = g.engine->scene().findPath("Objective")) {
    objective->setActive(false);
  }
  g.run(30);
  return {};
}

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
  WindowedGame g;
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
  WindowedGame g;
  std::string problem = g.open(kWideWidth, kWideHeight);
  if (problem.empty()) problem = startLevel(g, "Level1");
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const double fps = framesPerSecond(state, [&] { g.frame(); });
  state.counters["fps"] = fps;
  if (floorFps > 0.0) state.counters["ofFloor"] = fps / floorFps;
  state.counters["drawCalls"] = g.renderer->stats().drawCalls;
  state.counters["triangles"] = g.renderer->stats().triangles;
}
BENCHMARK(Level1Wide)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The most draw calls of any frame over a second of riding time, at the game's size.
void DrawCalls(benchmark::State& state, const std::string& scene) {
  WindowedGame g;
  std::string problem = g.open(960, 640);
  if (problem.empty()) problem = startLevel(g, scene);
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
