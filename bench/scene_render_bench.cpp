// Frames per second of a whole scene through the engine: about 50,000 triangles of trees,
// rocks and hay bales from the model files on a terrain with a path, one skinned horse
// trotting, 40 interface sprites, a label and a trail, at 960 x 640 in a hidden window.
// The frame is the engine's (animation, physics, building the render frame, drawing) with the
// buffers swapped as the game does. Needs a display: run under `xvfb-run -a` (Mesa's software
// renderer), e.g. xvfb-run -a build/<dir>/bench/bench_scene_render.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "bench/window_fixture.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/scene_frame_builder.h"

namespace {

using namespace engine;
using nlohmann::json;

constexpr int kWidth = 960, kHeight = 640;

// Takes the fields by value, so the type can be added to a copy. With no fields given it starts
// from an empty object, not null.
json component(const char* type, json fields = json::object()) {
  fields["type"] = type;
  return fields;
}

// A field of props in rows ahead of the camera, the horse in front, the interface on top.
std::string benchScene() {
  json objects = json::array();
  // In these nested braces, a list made up only of two-item lists that begin with a string becomes
  // a JSON object; other lists become arrays. The culling mask -33 is ~32, every bit except bit 5.
  objects.push_back(
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"position", {0, 6, -14}},
       {"rotation", {14, 0, 0}},
       {"components",
        {component("Camera", {{"fieldOfView", 60}, {"farClip", 300}, {"cullingMask", -33}})}}});
  // The mask 32 is the one bit the main camera leaves out, and clearing only depth keeps the main
  // camera's picture underneath.
  objects.push_back({{"name", "Interface Camera"},
                     {"layer", "UI"},
                     {"position", {0, 0, -10}},
                     {"components",
                      {component("Camera", {{"orthographic", true},
                                            {"orthographicSize", 3.2},
                                            {"clearFlags", "Depth"},
                                            {"depth", 1},
                                            {"cullingMask", 32}})}}});
  objects.push_back(
      {{"name", "Terrain"},
       {"position", {0, 0, 30}},
       {"components",
        {component(
             "TerrainCollider",
             {{"size", {100, 0, 100}}, {"cellSize", 2}, {"hills", {{-30, 30, 8}, {30, 35, 10}}}}),
         component("TerrainRenderer", {{"grassTiling", 16},
                                       {"path", {{-40, 0, -30}, {0, 0, -20}, {40, 0, 10}}},
                                       {"pathWidth", 3.5}})}}});
  // 50 broadleaf trees, 80 pines, 60 rocks and 20 hay bales: about 44,000 triangles.
  const struct {
    // Each path must begin with "models/", because the object name is made by cutting off the
    // first seven characters.
    const char* model;
    // Keep this a multiple of 10. The row counter advances by count / 10, so 25 props would fill
    // part of a third row, and the next kind would start in that same row.
    int count;
    float spacing;
  } props[] = {{"models/tree_broadleaf", 50, 6.0f},
               {"models/tree_pine", 80, 4.5f},
               {"models/rock", 60, 3.5f},
               {"models/haybale", 20, 5.0f}};
  int row = 0;
  for (const auto& prop : props) {
    for (int i = 0; i < prop.count; ++i) {
      const int perRow = 10;
      // Columns run from -4.5 to 4.5 times the spacing, so broadleaf trees span -27 to 27. The 1.3
      // shift depends on the row where the kind starts, so it moves the whole kind: none for the
      // broadleaf trees at row 0, all of the pines at row 5.
      const float x = (static_cast<float>(i % perRow) - 4.5f) * prop.spacing + (row % 2) * 1.3f;
      // Integer division gives the row within the kind. Pine 12 is in row 5 + 1 = 6, at z = 22.6.
      const float z = 4.0f + static_cast<float>(row + i / perRow) * 3.1f;
      objects.push_back({{"name", std::string(prop.model).substr(7) + std::to_string(i)},
                         {"model", prop.model},
                         {"position", {x, 0, z}},
                         {"rotation", {0, (i * 47) % 360, 0}}});
    }
    row += prop.count / 10;
  }
  // Trot is listed as looping because a benchmark runs for as long as it needs, far longer than
  // one pass of a clip. The trail is a child, so its position is an offset from the horse.
  objects.push_back(
      {{"name", "Horse"},
       {"model", "models/horse"},
       {"position", {0, 0, -4}},
       {"rotation", {0, 90, 0}},
       {"components",
        {component("Animation",
                   {{"model", "models/horse"}, {"clip", "Trot"}, {"loopingClips", {"Trot"}}}),
         component("BlobShadow", {{"radius", 1.2}})}},
       {"children",
        {{{"name", "Trail"},
          {"position", {0.2, 0.2, 0.6}},
          {"components", {component("TrailRenderer", {{"time", 0.7}, {"width", 0.2}})}}}}}});
  objects.push_back(
      {{"name", "Label"},
       {"position", {0, 3, 2}},
       {"components",
        {component("TextLabel",
                   {{"text", "Benchmark"}, {"font", "game"}, {"characterSize", 0.6}})}}});
  const char* sprites[] = {"play", "jump", "pause", "sound", "hud_carrot"};
  // Ten sprites to a row in four rows, x from -4.2 to 4.17 and y from -2.6 to 0.4; each of the
  // five images is used eight times.
  for (int i = 0; i < 40; ++i) {
    objects.push_back(
        {{"name", "Sprite" + std::to_string(i)},
         {"layer", "UI"},
         {"position", {-4.2 + (i % 10) * 0.93, -2.6 + (i / 10) * 1.0, 0}},
         {"scale", 0.35},
         {"components", {component("SpriteRenderer", {{"sprite", sprites[i % 5]}})}}});
  }
  json scene = {{"objects", objects},
                {"render",
                 {{"fog", {{"enabled", true}, {"start", 40}, {"end", 160}}},
                  {"sky", {{"cloudCover", 0.4}}}}}};
  return scene.dump();
}

// The window, renderer and engine with the scene loaded, made once for every benchmark.
struct Bench {
  bench::WindowedGame game;
  std::string problem;  // why it could not start; empty when ready

  Bench() {
    const std::string text = benchScene();
    problem = game.open(kWidth, kHeight);
    if (problem.empty()) {
      problem = game.start("Bench", [text](const std::string&, Scene& into) {
        auto built = SceneLoader::global().buildScene(text, "bench.json", into);
        if (!built) std::fprintf(stderr, "%s\n", built.error().c_str());
        return built.ok();
      });
    }
    if (problem.empty()) game.run(10);
  }
};

Bench& bench() {
  // Built on the first call and kept until the program ends. The benchmarks call this before their
  // timed loops, so setup is never measured.
  static Bench b;
  return b;
}

void report(benchmark::State& state) {
  const Bench& b = bench();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  const RenderStats& stats = b.game.renderer->stats();
  state.counters["triangles"] = stats.triangles;
  state.counters["drawCalls"] = stats.drawCalls;
  std::size_t sceneTriangles = 0;
  for (const MeshItem& m : b.game.rendering->frame().meshes)
    sceneTriangles += m.mesh->indexCount() / 3;
  state.counters["sceneTriangles"] = static_cast<double>(sceneTriangles);
  state.counters["sprites"] = static_cast<double>(b.game.rendering->frame().sprites.size());
}

// One whole engine frame, drawn and shown.
void BM_SceneFrame(benchmark::State& state) {
  Bench& b = bench();
  if (!b.problem.empty()) {
    state.SkipWithError(b.problem.c_str());
    return;
  }
  for (auto _ : state) {
    b.game.frame();
    glFinish();
  }
  report(state);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The CPU side alone: walking the scene into a render frame.
void BM_BuildFrame(benchmark::State& state) {
  Bench& b = bench();
  if (!b.problem.empty()) {
    state.SkipWithError(b.problem.c_str());
    return;
  }
  GpuResources resources(*b.game.renderer);
  SceneFrameBuilder builder(resources);
  RenderFrame frame;
  for (auto _ : state) {
    builder.build(b.game.engine->scene(), b.game.engine->time().now, frame);
    benchmark::DoNotOptimize(frame.meshes.data());
  }
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
