#include "game/world/horseshoe_pickup.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/physics/colliders.h"
#include "game/state/horseshoes.h"
#include "game/world/pickup_pop.h"

namespace game {

void HorseshoePickup::onStart() {
  if (horseshoeFound(engine::store(), Number)) {
    gameObject().scene().destroy(gameObject());
    return;
  }
  mAudioScript = engine::scene().find("HudCamera")->getComponent<AudioScript>();
}

void HorseshoePickup::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != "PlayerSide") return;
  // Stored before anything else, so no missing sound board or burst can lose the find.
  markHorseshoeFound(engine::store(), Number);
  burstAndRemove(gameObject(), Pop);
  mAudioScript->playMusic(11);
}

}  // namespace game
