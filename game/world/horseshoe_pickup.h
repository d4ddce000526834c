// HorseshoePickup: one of free mode's golden horseshoes, `Number` 1 to kHorseshoeCount. One
// already found (game/state/horseshoes.h) is gone from the start of the ride; otherwise, when
// the horse's "PlayerSide" collider enters its trigger, it is stored as found at once, the
// pick-up sound (code 11) plays, its burst `Pop` (when wired) goes free and the shoe is removed.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_script.h"

namespace game {

void registerWorldTypes();

class HorseshoePickup : public engine::Component {
 public:
  std::int32_t Number = 0;
  engine::Ref<engine::GameObject> Pop;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  friend void registerWorldTypes();
  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
