// FallRescue: a safety net for a hole in the world. When the character controller on its object
// has fallen fallDistance below where it last stood on the ground (with ground under its middle
// and a radius ahead), it is put back on that place,
// with one log line naming the scene and both places. The distance, not a count of frames,
// decides, so it catches a fall the same at any frame rate.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics/colliders.h"

namespace game {

class FallRescue : public engine::Component {
 public:
  float fallDistance = 12.0f;

  void onStart() override;
  void onAfterFrame() override;

 private:
  friend void registerWorldTypes();
  engine::Ref<engine::CharacterController> controller;
  engine::Vec3 lastStood{0.0f};
  engine::Vec3 previous{0.0f};
};

}  // namespace game
