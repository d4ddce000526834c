// CarrotBehaviour: a collectable carrot. When a collider tagged exactly "PlayerSide" enters
// its trigger, the carrot raises StaticVariables::CarrotCount by one, asks the sound board
// for the pick-up sound (code 11), sets its burst `Pop` (when wired) free in the world to play
// where it stood, and destroys its own object. Other colliders are ignored.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_script.h"

namespace game {

void registerWorldTypes();

class CarrotBehaviour : public engine::Component {
 public:
  // An inactive child with the pick-up burst (PickupPop); optional.
  engine::Ref<engine::GameObject> Pop;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  friend void registerWorldTypes();
  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
