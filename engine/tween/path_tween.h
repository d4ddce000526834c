// Path tween: moves objects along authored paths.
//
//   initPathTweens({.permanentUpdater = true, .showCountInName = true, .overwrite = true});
//   PathPlugin plugin = CubeTrans1->gameObject().getComponent<TweenPath>()->makePlugin();
//   plugin.orientToPath = true;
//   startTween(*CubeTrans2, 20.0f, {.property = "position", .plugin = plugin, .loops = -1,
//                                   .loopType = LoopType::Restart, .easing = Ease::Linear});
//
// A TweenPath component holds the waypoints (world positions), the curve kind and whether the
// path is closed. Tweens are advanced once per frame by an updater object ("PathTweens");
// with permanentUpdater it survives scene loads, with showCountInName its name shows how many
// tweens run, and with overwrite a new position tween of a target replaces the running one.
// A tween ends when its target is destroyed, or after its loops (-1: never).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"
#include "engine/tween/path_curve.h"

namespace engine {

class Transform;

class TweenPath : public Component {
 public:
  std::vector<Vec3> waypoints;
  bool closed = true;
  std::string curve = "CatmullRom";  // or "Linear"
  // A plug-in that drives a position along this path.
  struct PathPlugin makePlugin() const;
};

struct PathPlugin {
  std::shared_ptr<const PathCurve> curve;
  bool orientToPath = false;
};

enum class LoopType { Restart, Yoyo };

struct TweenParams {
  std::string property = "position";
  PathPlugin plugin;
  int loops = 0;  // -1 forever
  LoopType loopType = LoopType::Restart;
  Ease easing = Ease::Linear;
};

struct PathTweenOptions {
  bool permanentUpdater = false;
  bool showCountInName = false;
  bool overwrite = false;
};

void initPathTweens(const PathTweenOptions& options);
void startTween(Transform& target, float seconds, const TweenParams& params);
int runningPathTweens();

void registerPathTween();

}  // namespace engine
