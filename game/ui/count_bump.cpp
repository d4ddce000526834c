#include "game/ui/count_bump.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/value_tween.h"
#include "game/state/settings.h"
#include "game/state/static_variables.h"

namespace game {

void CountBump::onFrame() {
  const int count = StaticVariables::CarrotCount;
  if (shown < 0) {
    shown = count;
    rest = transform().localScale();
    return;
  }
  if (count <= shown) return;
  shown = count;
  // A zero-time tween replaces a bump still running, so every pick-up shows its own leap.
  engine::tweenScale(gameObject(), rest.x * grow, rest.y * grow, 0.0f, engine::Ease::Linear);
  engine::tweenScale(gameObject(), rest.x, rest.y, seconds, springEase());
}

}  // namespace game
