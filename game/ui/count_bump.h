// CountBump: the carrot plate's little jump when a carrot is collected. Each time
// StaticVariables::CarrotCount rises, the object's x and y scale leap to `grow` times their
// resting size and spring back with an elastic ease over `seconds` (the value tween). The
// resting size is the one the object has in its first frame, after the screen adaptation.
#pragma once
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

void registerUiTypes();

class CountBump : public engine::Component {
 public:
  float grow = 1.35f;
  float seconds = 0.6f;

  void onFrame() override;

 private:
  friend void registerUiTypes();
  int shown = -1;  // the count last seen; -1 before the first frame
  engine::Vec3 rest{1.0f};
};

}  // namespace game
