// RidingCameraChoice: the level controller's camera choice (chooseRidingCamera) for a riding
// scene that has no level controller, free mode. It sits on the main camera object, beside the
// follow and free-look cameras it chooses between, and makes the choice every frame.
#pragma once
#include "engine/core/component.h"

namespace game {

class RidingCameraChoice : public engine::Component {
 public:
  void onFrame() override;
};

}  // namespace game
