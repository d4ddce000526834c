// PickupPop: the burst left where a pick-up was taken. When its object becomes active it
// swells from its authored scale to `growTo` times that and fades out over `seconds`, then
// destroys its own object. The sprite it fades is the SpriteRenderer on the same object.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/scene_components.h"

namespace game {

void registerWorldTypes();

// A pick-up taken: its burst (`pop`, an inactive child with a PickupPop; optional) is let go
// into the world to play where the pick-up was, and the pick-up goes.
void burstAndRemove(engine::GameObject& pickup, engine::Ref<engine::GameObject>& pop);

class PickupPop : public engine::Component {
 public:
  float seconds = 0.45f;
  float growTo = 2.6f;

  void onStart() override;
  void onFrame() override;

 private:
  friend void registerWorldTypes();
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Vec3 startScale{1.0f};
  float startAlpha = 1.0f;
  float elapsed = 0.0f;
};

}  // namespace game
