/*
 * Owns the current scene and drives each frame through input, time, component steps, systems and
 * cleanup. Scene requests made during a frame are only recorded; runFrame() carries them out last,
 * so the scene is not swapped under a running step. Loading builds the new scene beside the old
 * one, which lets a failed build fall back.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() {
  // Throwing here leaves the existing engine registered, because the destructor does not run for
  // an object whose constructor threw.
  if (currentEngine) throw std::logic_error("only one Engine may exist at a time");
  currentEngine = this;
}

Engine::~Engine() {
  // Routines and delayed calls die before the components they belong to.
  scheduler_.clear();
  // Done while currentEngine is still set, so component destructors can still call
  // Engine::current().
  scene_.reset();
  currentEngine = nullptr;
}

Engine& Engine::current() {
  if (!currentEngine) throw std::logic_error("no Engine is running");
  return *currentEngine;
}

bool Engine::exists() {
  return currentEngine != nullptr;
}

KeyValueStore& Engine::store() {
  if (!store_) throw MissingReference("no persistent store is attached to the engine");
  return *store_;
}

void Engine::addSystem(System::Phase phase, System* system) {
  // The pointer is not owned: remove the system before destroying it. Within a phase, systems run
  // in the order they were added.
  systems_.emplace_back(phase, system);
}

void Engine::removeSystem(System* system) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                [system](const auto& s) { return s.second == system; }),
                 systems_.end());
}

Scene& Engine::scene() {
  if (!scene_) throw MissingReference("no scene is loaded");
  return *scene_;
}

bool Engine::loadSceneNow(const std::string& name) {
  if (!builder_) {
    logError("cannot load scene '" + name + "': no scene builder is set");
    return false;
  }
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  // A scene missing from the build list still loads, with index -1.
  const int index = it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
  auto next = std::make_unique<Scene>(name, index);
  // Routines and delayed calls of the old scene end with it; survivors keep theirs.
  if (scene_) scene_->moveSurvivorsTo(*next);
  if (!builder_(name, *next)) {
    // Keep playing the old scene: survivors go back to it.
    if (scene_) next->moveSurvivorsTo(*scene_);
    return false;
  }
  scene_ = std::move(next);
  // Must follow the assignment above: destroying the old scene is what marks its components dead.
  scheduler_.dropDead();
  next.reset();
  // scene() already returns the new scene for code run from here on.
  scene_->createPending();
  for (auto& [phase, system] : systems_) system->sceneChanged(*this);
  return true;
}

void Engine::requestScene(const std::string& name) {
  requestedScene_ = name;
  sceneRequested_ = true;
}

void Engine::requestScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    logError("cannot load scene with build index " + std::to_string(buildIndex) +
             ": the build list has " + std::to_string(buildList_.size()) + " scenes");
    return;
  }
  requestScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

void Engine::runSystems(System::Phase phase) {
  for (auto& [p, system] : systems_) {
    if (p == phase) system->run(*this);
  }
}

void Engine::applySceneRequest() {
  if (!sceneRequested_) return;
  // Cleared before loading, so a request made during the load stays pending for the next frame's
  // end.
  sceneRequested_ = false;
  loadSceneNow(requestedScene_);
}

void Engine::runFrame(float deltaSeconds) {
  runSystems(System::Phase::Input);
  input_.poll();
  runSystems(System::Phase::AfterInput);

  time_.delta = deltaSeconds;
  time_.now += deltaSeconds;
  ++time_.frame;
  // A call queued later in this frame, even with zero delay, waits for the next frame.
  scheduler_.fireDue(time_.now);

  if (scene_) {
    scene_->runStarts();
    scene_->runFrame();
  }
  scheduler_.resumeDue(time_.now);
  runSystems(System::Phase::Simulation);
  if (scene_) scene_->runAfterFrame();
  runSystems(System::Phase::Render);

  if (scene_) scene_->applyDestruction();
  scheduler_.dropDead();
  applySceneRequest();
}

}  // namespace engine
