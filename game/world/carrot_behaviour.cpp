/*
 * Counts and removes a carrot on touch, using the sound board that onStart looks up.
 */
#include "game/world/carrot_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/physics/colliders.h"
#include "game/state/static_variables.h"
#include "game/world/pickup_pop.h"

namespace game {

void CarrotBehaviour::onStart() {
  mAudioScript = engine::scene().find("HudCamera")->getComponent<AudioScript>();
}

void CarrotBehaviour::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != "PlayerSide") return;
  ++StaticVariables::CarrotCount;
  mAudioScript->playMusic(11);
  // Last, because it destroys the object this component sits on; the count and sound are done by
  // then.
  burstAndRemove(gameObject(), Pop);
}

}  // namespace game
