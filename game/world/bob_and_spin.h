// BobAndSpin: a gentle hover for a pick-up, so it catches the eye: its object rises and falls
// about its authored place and turns steadily about its up axis. The pose is worked out from
// the time since the scene started the component, so it is the same at any frame rate.
// Neighbours bob out of step: the phase comes from where the object stands.
#pragma once
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

void registerWorldTypes();

class BobAndSpin : public engine::Component {
 public:
  float bobHeight = 0.1f;              // up and down from the authored place, local units
  float bobSeconds = 1.8f;             // one rise and fall
  float spinDegreesPerSecond = 70.0f;  // about the object's own up axis

  void onStart() override;
  void onFrame() override;

 private:
  friend void registerWorldTypes();
  engine::Vec3 restPosition{0.0f};
  engine::Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float elapsed = 0.0f;  // seconds since the start
  float phase = 0.0f;    // fraction of a bob
};

}  // namespace game
