// The fixture of the benchmarks that draw a scene through the engine in a window: a hidden
// window of a given size with the game's renderer and systems, one scene loaded and a frame
// run as the game runs it (the engine's frame, then the swap). Needs a display: run under
// xvfb-run -a (Mesa's software renderer).
//
//   WindowedGame g;
//   std::string problem = g.open(1920, 1080);           // empty on success, else why not
//   if (problem.empty()) problem = g.start("Level1");   // or start(name, builder)
//   g.run(30);                                          // settle before measuring
//   for (auto _ : state) g.frame();
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/platform/hosts/desktop/desktop_window.h"
#include "engine/platform/runtime/runtime.h"
#include "engine/platform/services/key_value_store.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/game_types.h"

namespace bench {

struct WindowedGame {
  engine::Input input;
  engine::DesktopWindow window{input};
  std::unique_ptr<engine::Renderer> renderer;
  engine::MemoryStore store;
  std::unique_ptr<engine::Engine> engine;
  engine::AnimationSystem animation;
  engine::PhysicsSystem physics;
  std::unique_ptr<engine::RenderSystem> rendering;
  std::unique_ptr<engine::AudioSystem> audio;

  WindowedGame() = default;
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  ~WindowedGame() {
    rendering.reset();
    engine.reset();
    renderer.reset();
  }

  // The window with vsync off, exactly this many pixels. Empty on success, else why not.
  std::string open(int width, int height) {
    engine::WindowOptions options;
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
    renderer = std::make_unique<engine::Renderer>();
    if (!renderer->init()) return "the renderer did not start";
    return {};
  }

  // Loads the scene, from the game's scene files unless a builder is given. Empty on success,
  // else why not.
  std::string start(const std::string& scene, engine::SceneBuilder builder = {}) {
    using namespace engine;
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
    if (!builder) {
      builder = [](const std::string& name, Scene& into) {
        return SceneLoader::global().loadScene(name, into).ok();
      };
    }
    engine->setSceneBuilder(std::move(builder));
    if (!engine->loadSceneNow(scene)) return "scene " + scene + " did not load";
    return {};
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }

  void frame() {
    engine->runFrame(1.0f / 60.0f);
    window.swapBuffers();
  }
};

}  // namespace bench
