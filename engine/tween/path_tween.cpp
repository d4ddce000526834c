/*
 * Runs position tweens from an updater component on its own scene object. startTween looks that
 * updater up, creating it with default options if there is none, and adds the tween, which places
 * the target at once. After that onFrame advances the tweens, applies them and drops the finished
 * ones.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"

namespace engine {
namespace {

constexpr const char* kUpdaterName = "PathTweens";

class PathTweenUpdater : public Component {
 public:
  struct Tween {
    // Tested before use, because the target can be destroyed while its tween runs.
    Ref<Transform> target;
    float seconds;
    float elapsed = 0.0f;
    // Completed passes; an odd number means a Yoyo tween is on its way back.
    int loopsDone = 0;
    TweenParams params;
  };

  PathTweenOptions options;
  std::vector<Tween> tweens;

  void add(Tween tween) {
    if (options.overwrite) {
      // The old tweens go before the new one is pushed, or it would match its own target and
      // property and be erased too.
      Transform* target = tween.target.tryGet();
      tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                  [&](const Tween& t) {
                                    return t.target.tryGet() == target &&
                                           t.params.property == tween.params.property;
                                  }),
                   tweens.end());
    }
    tweens.push_back(std::move(tween));
    apply(tweens.back());
    rename();
  }

  void onFrame() override {
    const float dt = deltaTime();
    for (Tween& t : tweens) {
      if (!t.target) continue;
      t.elapsed += dt;
      // A long frame can span several passes: an endless tween with seconds 1 and elapsed 2.5
      // counts two and keeps 0.5. The last pass of a finite tween is not wrapped, so elapsed stays
      // at or past seconds and marks it as finished. Loops of 0 and 1 both play once. Without the
      // test for positive seconds, an endless tween of zero length would never leave this loop.
      while (t.seconds > 0.0f && t.elapsed >= t.seconds &&
             (t.params.loops < 0 || t.loopsDone + 1 < t.params.loops)) {
        t.elapsed -= t.seconds;
        ++t.loopsDone;
      }
      // Applied before the removal below, so a finishing tween still reaches its end position.
      apply(t);
    }
    const std::size_t before = tweens.size();
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [](const Tween& t) {
                                  return !t.target ||
                                         (t.params.loops >= 0 && t.elapsed >= t.seconds);
                                }),
                 tweens.end());
    if (tweens.size() != before) rename();
  }

  void rename() {
    if (!options.showCountInName) return;
    gameObject().setName(std::string(kUpdaterName) + ": " + std::to_string(tweens.size()) +
                         (tweens.size() == 1 ? " tween" : " tweens"));
  }

 private:
  static void apply(Tween& t) {
    if (!t.target || !t.params.plugin.curve) return;
    float progress = t.seconds > 0.0f ? std::min(1.0f, t.elapsed / t.seconds) : 1.0f;
    const bool backward = t.params.loopType == LoopType::Yoyo && t.loopsDone % 2 == 1;
    // Reversed before easing, so the way back retraces the eased forward pass exactly.
    if (backward) progress = 1.0f - progress;
    const float eased = ease(t.params.easing, progress);
    const PathCurve& curve = *t.params.plugin.curve;
    Transform& transform = t.target.get();
    transform.setPosition(curve.pointAt(eased));
    if (t.params.plugin.orientToPath) {
      // On the way back the direction is flipped, so the object faces where it is heading.
      const Vec3 direction = curve.directionAt(eased) * (backward ? -1.0f : 1.0f);
      transform.setRotation(lookRotation(direction));
    }
  }
};

PathTweenUpdater* findUpdater() {
  for (const auto& o : scene().objects()) {
    // An updater about to be destroyed is passed over, or new tweens would vanish with it.
    if (auto* u = o->findComponent<PathTweenUpdater>(); u && !o->destroyRequested()) return u;
  }
  return nullptr;
}

}  // namespace

PathPlugin TweenPath::makePlugin() const {
  // Any text other than "Linear" selects CatmullRom.
  const auto kind = curve == "Linear" ? PathCurve::Kind::Linear : PathCurve::Kind::CatmullRom;
  return PathPlugin{std::make_shared<const PathCurve>(waypoints, kind, closed), false};
}

void initPathTweens(const PathTweenOptions& options) {
  PathTweenUpdater* updater = findUpdater();
  if (!updater) {
    GameObject& object = scene().createObject(kUpdaterName);
    updater = &object.addComponent<PathTweenUpdater>();
  }
  // An existing updater takes the new options and keeps its running tweens.
  updater->options = options;
  if (options.permanentUpdater) updater->gameObject().markSurvivesSceneLoads();
  updater->rename();
}

void startTween(Transform& target, float seconds, const TweenParams& params) {
  if (params.property != "position") {
    logOnce(LogLevel::Error, "tween property " + params.property,
            "path tweens drive only \"position\", not \"" + params.property + "\"");
    return;
  }
  PathTweenUpdater* updater = findUpdater();
  if (!updater) {
    initPathTweens({});
    updater = findUpdater();
  }
  updater->add({target.ref(), seconds, 0.0f, 0, params});
}

int runningPathTweens() {
  PathTweenUpdater* updater = findUpdater();
  return updater ? static_cast<int>(updater->tweens.size()) : 0;
}

void registerPathTween() {
  registerType<TweenPath>("TweenPath")
      .field("waypoints", &TweenPath::waypoints)
      .field("closed", &TweenPath::closed)
      .field("curve", &TweenPath::curve);
  registerType<PathTweenUpdater>("PathTweenUpdater");
}

}  // namespace engine
