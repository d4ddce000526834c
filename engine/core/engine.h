// Engine: the running game's context and the one place that knows the frame order.
//
// A frame, in this order (runFrame):
//   1. input: systems of the Input phase (window events, replayed scripts), then Input::poll,
//      then systems of the AfterInput phase (overlays that take the frame's input for themselves)
//   2. time advances; delayed calls that are due fire
//   3. start steps of components about to run their first frame, then every onFrame
//   4. routines whose wait is over resume
//   5. systems of the Simulation phase (animation, then physics with trigger entries)
//   6. every onAfterFrame
//   7. systems of the Render phase (rendering, audio bookkeeping)
//   8. destruction requested during the frame, then a requested scene load
//
// One Engine exists at a time; components reach it through the free functions of
// engine/core/services.h. Tests make a fresh Engine per case.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/input/input.h"
#include "engine/platform/services/platform_kind.h"

namespace engine {

class KeyValueStore;

struct Time {
  double now = 0.0;            // seconds since the engine started
  float delta = 1.0f / 60.0f;  // this frame's step
  long frame = 0;              // frames run so far
};

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, Any };

struct Screen {
  int width = 960;
  int height = 640;
  float dpi = 96.0f;
  Orientation requested = Orientation::Any;
};

class Engine;

// A module's part of the frame (animation, physics, rendering, audio...).
class System {
 public:
  enum class Phase { Input, AfterInput, Simulation, Render };
  virtual ~System() = default;
  virtual void run(Engine& engine) = 0;
  // The current scene was replaced; survivors have moved into the new one.
  virtual void sceneChanged(Engine&) {}
};

// Builds a scene by name into an empty Scene; false (with the message logged) when it fails.
using SceneBuilder = std::function<bool(const std::string& name, Scene& into)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  Time& time() { return time_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  Scheduler& scheduler() { return scheduler_; }
  PlatformKind platform() const { return platform_; }
  void setPlatform(PlatformKind p) { platform_ = p; }
  // The one answer to "touch or mouse": the player steers by touch on a phone, or where the
  // mouse stands in for a finger (setTouchFromMouse). Everything that reads either asks here.
  bool touchInput() const {
    return touchFromMouse_ || platform_ == PlatformKind::Android ||
           platform_ == PlatformKind::IPhone;
  }
  void setTouchFromMouse(bool on) { touchFromMouse_ = on; }
  KeyValueStore& store();
  void setStore(KeyValueStore* store) { store_ = store; }

  void addSystem(System::Phase phase, System* system);
  void removeSystem(System* system);

  // Scenes: the build list gives each scene name its build index.
  void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  // Replaces the current scene now (used at start-up and by tests).
  bool loadSceneNow(const std::string& name);
  // Requests a replacement at the end of the frame; the last request of a frame wins.
  void requestScene(const std::string& name);
  void requestScene(int buildIndex);
  Scene& scene();
  bool hasScene() const { return scene_ != nullptr; }

  // Runs one frame with the given step in seconds.
  void runFrame(float deltaSeconds);

  // Asks the main loop to stop after this frame with an exit code.
  void requestQuit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

 private:
  void runSystems(System::Phase phase);
  void applySceneRequest();

  Time time_;
  Input input_;
  Screen screen_;
  Scheduler scheduler_;
  PlatformKind platform_ = PlatformKind::Other;
  KeyValueStore* store_ = nullptr;
  bool touchFromMouse_ = false;
  std::vector<std::pair<System::Phase, System*>> systems_;
  std::vector<std::string> buildList_;
  SceneBuilder builder_;
  std::unique_ptr<Scene> scene_;
  std::string requestedScene_;
  bool sceneRequested_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
