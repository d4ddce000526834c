// GaitPace: on the ridden horse and the ponies. Each frame it measures how fast the horse
// really goes over the ground and plays the gait clip that is on (one whose model gives it a
// ground speed) at the pace that keeps its planted hooves still: the measured speed over the
// clip's own, scaled with the horse. Blocked by a wall, the legs stop; backing up, they step
// backward.
//
// groundVelocity() is the smoothed horizontal velocity it measured, for others that carry the
// horse's way on (the jump keeps it in the air).
#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class GaitPace : public engine::Component {
 public:
  void onFrame() override;
  engine::Vec3 groundVelocity() const { return velocity_; }

 private:
  friend void registerHorseTypes();
  std::optional<engine::Vec3> last_;
  engine::Vec3 velocity_{0.0f};
  float pace_ = 0.0f;  // the gait clip's playback speed, for the state dump
};

}  // namespace game
