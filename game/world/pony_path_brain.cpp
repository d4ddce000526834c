/*
 * Starts one endless tween at once and two more through delayed calls by method name, all built in
 * startAlongPath with the same path and lap time, so the start delays last as gaps between the
 * ponies.
 */
#include "game/world/pony_path_brain.h"

#include "engine/core/game_object.h"
#include "engine/tween/path_tween.h"

namespace game {
namespace {
constexpr float kLapSeconds = 20.0f;
}  // namespace

void PonyPathBrain::onStart() {
  engine::initPathTweens({.permanentUpdater = true, .showCountInName = true, .overwrite = true});
  startAlongPath(CubeTrans1);
  invoke("Pony2", 4.0);
  invoke("Pony3", 7.0);
}

void PonyPathBrain::Pony2() {
  startAlongPath(CubeTrans2);
}

void PonyPathBrain::Pony3() {
  startAlongPath(CubeTrans3);
}

void PonyPathBrain::startAlongPath(const engine::Ref<engine::Transform>& pony) {
  // The path comes from CubeTrans1 whichever pony is passed, with a plugin made for each call.
  engine::PathPlugin plugin =
      CubeTrans1->gameObject().getComponent<engine::TweenPath>()->makePlugin();
  plugin.orientToPath = true;
  engine::startTween(*pony, kLapSeconds,
                     {.property = "position",
                      .plugin = plugin,
                      .loops = -1,
                      .loopType = engine::LoopType::Restart,
                      .easing = engine::Ease::Linear});
}

}  // namespace game
