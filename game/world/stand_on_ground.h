// StandOnGround: puts its object on the ground under it when the scene starts, so a model
// placed by its x and z alone (a horse in the selection paddock) stands on rolling ground
// instead of sinking into it or floating above it. It looks `reach` units above and below.
#pragma once
#include "engine/core/component.h"

namespace game {

class StandOnGround : public engine::Component {
 public:
  float reach = 50.0f;

  void onStart() override;
};

}  // namespace game
