// The running engine's services, for components: engine::input(), engine::time(), ...
#pragma once
#include "engine/core/engine.h"

namespace engine {

// Looks up the current engine on each call, so the reference belongs to whichever engine was
// current then.
inline Input& input() {
  return Engine::current().input();
}
inline const Time& time() {
  return Engine::current().time();
}
// Returns a copy, so a stored result doesn't follow later frames.
inline float deltaTime() {
  return Engine::current().time().delta;
}
inline Screen& screen() {
  return Engine::current().screen();
}
inline PlatformKind platform() {
  return Engine::current().platform();
}
inline bool touchInput() {
  return Engine::current().touchInput();
}
inline KeyValueStore& store() {
  return Engine::current().store();
}
inline Scene& scene() {
  return Engine::current().scene();
}
// Passes on a request by name; an integer argument selects the overload that takes a build index.
inline void loadScene(const std::string& name) {
  Engine::current().requestScene(name);
}
inline void loadScene(int buildIndex) {
  Engine::current().requestScene(buildIndex);
}
inline int currentBuildIndex() {
  return Engine::current().scene().buildIndex();
}

}  // namespace engine
