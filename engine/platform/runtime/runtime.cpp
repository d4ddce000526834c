#include "engine/platform/runtime/runtime.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/input/input_script.h"
#include "engine/physics/colliders.h"
#include "engine/platform/file_store.h"
#include "engine/platform/host.h"
#include "engine/platform/runtime/state_dump.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_components.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// Feeds a replayed input script into the engine before each frame's poll.
class ScriptFeeder : public System {
 public:
  explicit ScriptFeeder(InputScript script) : script_(std::move(script)) {}
  void run(Engine& engine) override {
    script_.feed(static_cast<int>(engine.time().frame), engine.input());
  }

 private:
  InputScript script_;
};

class DumpWriter {
 public:
  DumpWriter(const RunOptions& o, const GameDefinition& game) : options_(o), game_(game) {}

  void afterFrame(Engine& engine) {
    if (options_.dumpFile.empty()) return;
    // Frames are numbered from 0, as in input scripts: frame F has just run.
    const long frame = engine.time().frame - 1;
    if (std::find(options_.dumpAt.begin(), options_.dumpAt.end(), frame) != options_.dumpAt.end()) {
      take(engine);
    }
  }
  // Without --dump-at, the one dump is of the last frame.
  bool finish(Engine& engine) {
    if (options_.dumpFile.empty()) return true;
    if (options_.dumpAt.empty()) take(engine);
    std::ofstream out(options_.dumpFile);
    out << nlohmann::json{{"dumps", dumps_}}.dump(1) << "\n";
    if (!out) {
      logError(options_.dumpFile + ": cannot write the state dump");
      return false;
    }
    return true;
  }

 private:
  void take(Engine& engine) { dumps_.push_back(dumpState(engine, game_.extendDump)); }

  const RunOptions& options_;
  const GameDefinition& game_;
  nlohmann::json dumps_ = nlohmann::json::array();
};

bool readBuildList(Engine& engine) {
  const std::string path = assetPath("scenes/build.json");
  auto list = loadBuildList(path);
  if (!list) {
    logError(list.error());
    return false;
  }
  if (list->scenes.empty()) {
    logError(path + ": /scenes: expected at least one scene");
    return false;
  }
  engine.setBuildList(list->scenes);
  if (!list->layers.empty()) SceneLoader::global().setLayers(list->layers);
  return true;
}

}  // namespace

void registerEngineTypes() {
  registerTweens();
  registerAudio();
  registerPhysics();
  registerAnimation();
  registerRenderComponents();
  registerRenderSystemTypes();
}

int runGame(int argc, char** argv, const GameDefinition& game) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = parseRunOptions(args, game.optionsWithValue);
  if (!parsed) {
    std::fprintf(stderr, "%s: %s\n", game.name.c_str(), parsed.error().c_str());
    return 2;
  }
  const RunOptions& options = *parsed;
  if (options.help) {
    std::cout << runOptionsHelp() << game.optionsHelp;
    return 0;
  }
  if (game.readOptions) {
    const std::string problem = game.readOptions(options.gameArguments);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", game.name.c_str(), problem.c_str());
      return 2;
    }
  } else if (!options.gameArguments.empty()) {
    std::fprintf(stderr, "%s: unknown option '%s' (see --help)\n", game.name.c_str(),
                 options.gameArguments.front().c_str());
    return 2;
  }

  Engine engine;
  registerEngineTypes();
  if (game.registerTypes) game.registerTypes();
  if (!readBuildList(engine)) return 1;
  engine.setSceneBuilder([](const std::string& name, Scene& into) {
    auto built = SceneLoader::global().loadScene(name, into);
    if (!built) logError(built.error());
    return built.ok();
  });

  std::unique_ptr<Host> host;
  if (!options.headless) {
    host = createHost();
    HostOptions hostOptions;
    hostOptions.width = options.windowWidth;
    hostOptions.height = options.windowHeight;
    hostOptions.fullscreen = options.fullscreen;
    hostOptions.touchFromMouse = options.touchFromMouse;
    if (!host->open(hostOptions, engine.input())) return 1;
  }
  engine.setPlatform(options.platform ? *options.platform
                                      : (host ? host->platform() : PlatformKind::Other));
  engine.setTouchInput(options.touchFromMouse || engine.platform() == PlatformKind::Android ||
                       engine.platform() == PlatformKind::IPhone);
  if (host) {
    engine.screen().width = host->framebufferWidth();
    engine.screen().height = host->framebufferHeight();
  } else {
    engine.screen().width = options.screenWidth;
    engine.screen().height = options.screenHeight;
  }

  std::unique_ptr<KeyValueStore> store;
  const std::string storeDir = options.storeDir.empty() ? defaultStoreDir() : options.storeDir;
  if (host) {
    store = host->openStore(storeDir);
  } else {
    store = std::make_unique<FileStore>(storeDir);
  }
  engine.setStore(store.get());

  AnimationSystem animation;
  PhysicsSystem physics;
  engine.addSystem(System::Phase::Simulation, &animation);
  engine.addSystem(System::Phase::Simulation, &physics);
  // Drawing needs the host's GL context; without a host the system still moves trails.
  std::unique_ptr<Renderer> renderer;
  if (host) {
    renderer = std::make_unique<Renderer>();
    if (!renderer->init()) logError("the game runs without drawing: the renderer did not start");
  }
  RenderSystem rendering(renderer.get());
  engine.addSystem(System::Phase::Render, &rendering);
  AudioSystem audio(createAudioDevice(options.headless ? AudioMode::Simulated : AudioMode::Real));
  engine.addSystem(System::Phase::Render, &audio);
  if (host) host->onFirstGesture([&audio] { audio.device().resume(); });

  std::unique_ptr<ScriptFeeder> feeder;
  if (!options.inputScript.empty()) {
    auto script = loadInputScript(options.inputScript);
    if (!script) {
      logError(script.error());
      return 1;
    }
    feeder = std::make_unique<ScriptFeeder>(std::move(*script));
    engine.addSystem(System::Phase::Input, feeder.get());
  }
  InputRecorder recorder;
  if (!options.recordTo.empty()) recorder.attach(engine.input());

  if (game.started) game.started(engine, options);
  const std::string first = options.scene.empty() ? engine.buildList().front() : options.scene;
  if (!engine.loadSceneNow(first)) return 1;

  DumpWriter dumps(options, game);
  auto frame = [&](float dt) {
    if (host) {
      engine.screen().width = host->framebufferWidth();
      engine.screen().height = host->framebufferHeight();
    }
    engine.runFrame(dt);
    if (host) host->swapBuffers();
    dumps.afterFrame(engine);
    const bool more =
        !engine.quitRequested() && (options.frames < 0 || engine.time().frame < options.frames);
    return more;
  };
  if (host) {
    // Real time, clamped after a stall so a hitch never turns into a leap.
    host->run([&](float dt) { return frame(std::min(dt, 0.1f)); });
  } else {
    while (frame(options.fixedDt)) {
    }
  }

  bool ok = dumps.finish(engine);
  if (!options.recordTo.empty()) ok = recorder.writeJson(options.recordTo) && ok;
  return ok ? engine.exitCode() : 1;
}

}  // namespace engine
