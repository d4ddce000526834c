/*
 * Frees a pick-up's burst, then lets that burst swell, fade and destroy itself.
 */
#include "game/world/pickup_pop.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/tween/easing.h"

namespace game {

void burstAndRemove(engine::GameObject& pickup, engine::Ref<engine::GameObject>& pop) {
  if (pop) {
    // Detached before the pick-up is destroyed, so the burst does not go with its parent.
    pop->transform().setParent(nullptr);
    pop->setActive(true);
  }
  pickup.scene().destroy(pickup);
}

void PickupPop::onStart() {
  sprite = getComponent<engine::SpriteRenderer>();
  startScale = transform().localScale();
  startAlpha = sprite->color.a;
}

void PickupPop::onFrame() {
  elapsed += engine::deltaTime();
  // Zero or negative seconds finish the burst on its first frame.
  const float progress = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
  const float swell = engine::ease(engine::Ease::QuadOut, progress);
  // At half time the ease gives 0.75, so growTo 2.6 scales by 2.2 while alpha is at 0.75.
  transform().setLocalScale(startScale * (1.0f + (growTo - 1.0f) * swell));
  sprite->color.a = startAlpha * (1.0f - progress * progress);
  if (progress >= 1.0f) gameObject().scene().destroy(gameObject());
}

}  // namespace game
