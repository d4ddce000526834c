#include "engine/platform/runtime/runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cstdio>

#include "engine/animation/animation_player.h"
#include "engine/animation/joint_spring.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/input/input_script.h"
#include "engine/physics/colliders.h"
#include "engine/platform/hosts/host.h"
#include "engine/platform/runtime/state_dump.h"
#include "engine/platform/services/asset_location.h"
#include "engine/platform/services/file_store.h"
#include "engine/platform/services/key_value_store.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_components.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
// Input scripts and recordings are files named on the desktop's command line; the page passes
// neither, so the web build leaves them out.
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
#endif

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
    const std::string text = nlohmann::json{{"dumps", dumps_}}.dump(1) + "\n";
    std::FILE* out = std::fopen(options_.dumpFile.c_str(), "wb");
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out && std::fclose(out) != 0) written = false;
    if (!written) {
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

// The player's progress on a computer: a file in the data folder. (The web page keeps it in
// the browser's storage, through its host.)
std::unique_ptr<KeyValueStore> openFileStore(const std::string& dir) {
#ifdef __EMSCRIPTEN__
  (void)dir;
  return std::make_unique<MemoryStore>();
#else
  return std::make_unique<FileStore>(dir);
#endif
}

// One run of the game: the engine, its services and systems, in the order they start.
struct Session {
  Session(RunOptions o, const GameDefinition& g)
      : options(std::move(o)), game(g), dumps(options, g) {}

  // Returns -1 when the game is running, else the exit code of a failed start.
  int start() {
    registerEngineTypes();
    if (game.registerTypes) game.registerTypes();
    if (!readBuildList(engine)) return 1;
    engine.setSceneBuilder([](const std::string& name, Scene& into) {
      auto built = SceneLoader::global().loadScene(name, into);
      if (!built) logError(built.error());
      return built.ok();
    });

    if (!options.headless) {
      host = createHost();
      HostOptions hostOptions;
      hostOptions.width = options.windowWidth;
      hostOptions.height = options.windowHeight;
      hostOptions.fullscreen = options.fullscreen;
      hostOptions.touchFromMouse = options.touchFromMouse;
      hostOptions.name = game.name;
      hostOptions.title = game.title;
      if (!host->open(hostOptions, engine.input())) return 1;
    }
    engine.setPlatform(options.platform ? *options.platform
                                        : (host ? host->platform() : PlatformKind::Other));
    engine.setTouchFromMouse(options.touchFromMouse || (host && host->touchScreen()));
    if (host) {
      engine.screen().width = host->framebufferWidth();
      engine.screen().height = host->framebufferHeight();
    } else {
      engine.screen().width = options.screenWidth;
      engine.screen().height = options.screenHeight;
    }

#ifdef __EMSCRIPTEN__
    const std::string storeDir = options.storeDir;  // the page keeps progress in its storage
#else
    const std::string storeDir =
        options.storeDir.empty() ? defaultStoreDir(game.name) : options.storeDir;
#endif
    store = host ? host->openStore(storeDir) : openFileStore(storeDir);
    engine.setStore(store.get());

    engine.addSystem(System::Phase::Simulation, &animation);
    engine.addSystem(System::Phase::Simulation, &physics);
    // Drawing needs the host's GL context; without a host the system still moves trails.
    if (host) {
      // Its shaders build (in a browser's GPU process) while the audio starts and the first
      // scene loads; the first frame waits for what is left and logs a failure.
      renderer = std::make_unique<Renderer>();
      renderer->start();
    }
    rendering = std::make_unique<RenderSystem>(renderer.get());
    engine.addSystem(System::Phase::Render, rendering.get());
    audio = std::make_unique<AudioSystem>(
        createAudioDevice(options.headless ? AudioMode::Simulated : AudioMode::Real));
    engine.addSystem(System::Phase::Render, audio.get());
    if (host) {
      host->onFirstGesture([this] { audio->device().resume(); });
      host->onOutOfSight([this](bool away) { audio->device().setPaused(away); });
    }

#ifndef __EMSCRIPTEN__
    if (!options.inputScript.empty()) {
      auto script = loadInputScript(options.inputScript);
      if (!script) {
        logError(script.error());
        return 1;
      }
      feeder = std::make_unique<ScriptFeeder>(std::move(*script));
      engine.addSystem(System::Phase::Input, feeder.get());
    }
    if (!options.recordTo.empty()) recorder.attach(engine.input());
#endif

    if (game.started) game.started(engine, options);
    const std::string first = options.scene.empty() ? engine.buildList().front() : options.scene;
    if (!engine.loadSceneNow(first)) return 1;
    return -1;
  }

  bool frame(float dt) {
    if (host) {
      engine.screen().width = host->framebufferWidth();
      engine.screen().height = host->framebufferHeight();
    }
    engine.runFrame(dt);
    if (host) host->swapBuffers();
    dumps.afterFrame(engine);
    return !engine.quitRequested() && (options.frames < 0 || engine.time().frame < options.frames);
  }

  int finish() {
    bool ok = dumps.finish(engine);
#ifndef __EMSCRIPTEN__
    if (!options.recordTo.empty()) ok = recorder.writeJson(options.recordTo) && ok;
#endif
    return ok ? engine.exitCode() : 1;
  }

  RunOptions options;
  const GameDefinition& game;
  Engine engine;
  std::unique_ptr<Host> host;
  std::unique_ptr<KeyValueStore> store;
  AnimationSystem animation;
  PhysicsSystem physics;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderSystem> rendering;
  std::unique_ptr<AudioSystem> audio;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<ScriptFeeder> feeder;
  InputRecorder recorder;
#endif
  DumpWriter dumps;
};

#ifdef __EMSCRIPTEN__
// The run the page drives, for hr_publish_state().
Session* pageSession = nullptr;
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// Browser tests read the game's state as a player reads the screen, without touching it:
// Module._hr_publish_state() puts the state dump (state_dump.h) in window.hrState as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE void hr_publish_state() {
  if (!pageSession) return;
  const std::string json = dumpState(pageSession->engine, pageSession->game.extendDump).dump();
  EM_ASM({ window.hrState = UTF8ToString($0); }, json.c_str());
}
#endif

void registerEngineTypes() {
  registerTweens();
  registerAudio();
  registerPhysics();
  registerAnimation();
  registerJointSpring();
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
    // stdio rather than iostream: std::cout alone brings the standard streams' set-up into
    // the web build.
    std::fputs((runOptionsHelp(game.name) + game.optionsHelp).c_str(), stdout);
    return 0;
  }
#ifndef __EMSCRIPTEN__
  auto assets = findAssetFolder(game.name, executablePath());
  if (!assets) {
    std::fprintf(stderr, "%s: %s\n", game.name.c_str(), assets.error().c_str());
    return 1;
  }
  setAssetRoot(*assets);
#endif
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

  // Everything a run needs lives in one session on the heap: on the web the browser keeps
  // calling frames after main() has returned, so the session must outlive it.
  auto session = std::make_unique<Session>(std::move(*parsed), game);
  const int startup = session->start();
  if (startup >= 0) return startup;
  Session* running = session.get();
  if (running->host) {
#ifdef __EMSCRIPTEN__
    pageSession = session.release();  // the page owns the game from here on
#endif
    // Real time, clamped after a stall so a hitch never turns into a leap; or the given step,
    // so a slow machine plays as a fast one would, only slower.
    running->host->run([running](float dt) {
      const RunOptions& o = running->options;
      return running->frame(o.fixedDtGiven ? o.fixedDt : std::min(dt, 0.1f));
    });
  } else {
    while (running->frame(running->options.fixedDt)) {
    }
  }
#ifdef __EMSCRIPTEN__
  if (running->host) return 0;
#endif
  return running->finish();
}

}  // namespace engine
