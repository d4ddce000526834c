// Core costs: one frame of many objects with a per-frame component, and loading a scene file.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/core.h"

namespace {

// A component about as light as one can be: a single float addition per frame, so the frame
// benchmark mostly shows what the engine itself spends on each object.
class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void onFrame() override { angle += 0.5f; }
};

void registerSpinner() {
  // The type name and the field name must match the "type" and "angle" keys that sceneOf() writes,
  // since the loader gets them from that text.
  engine::registerType<Spinner>("Spinner").field("angle", &Spinner::angle);
}

std::string sceneOf(int objects) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    // The comma goes before every object but the first, because JSON allows no trailing comma.
    if (i) text += ",";
    text += R"({"name": "O)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
            R"(, 0, 1], "components": [{"type": "Spinner", "angle": 1.5}]})";
  }
  return text + "]}";
}

void FrameOfObjectsWithOneComponent(benchmark::State& state) {
  registerSpinner();
  engine::Engine e;
  const std::string text = sceneOf(static_cast<int>(state.range(0)));
  // The scene name is ignored: whatever name is asked for, the builder parses the same text,
  // captured by reference.
  e.setSceneBuilder([&](const std::string&, engine::Scene& into) {
    return engine::SceneLoader::global().buildScene(text, "bench.json", into).ok();
  });
  e.loadSceneNow("Bench");
  // One untimed frame first, so work done only on a scene's first frame stays out of the result.
  e.runFrame(1.0f / 60.0f);
  for (auto _ : state) e.runFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOfObjectsWithOneComponent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void LoadSceneFile(benchmark::State& state) {
  registerSpinner();
  engine::Engine e;
  const std::string text = sceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh scene per iteration keeps objects from piling up; making and destroying it is part
    // of the measured time.
    engine::Scene scene("Bench");
    auto built = engine::SceneLoader::global().buildScene(text, "bench.json", scene);
    if (!built) state.SkipWithError(built.error().c_str());
    benchmark::DoNotOptimize(scene.objects().size());
  }
}
BENCHMARK(LoadSceneFile)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
