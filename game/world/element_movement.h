// ElementMovement: swings a scene element about the world Z axis, turning toward -45 degrees
// for one second, then toward +45 degrees for one second, and so on. Each frame it moves the
// frame time's share of the remaining angle, so the swing settles near +-21 degrees. The
// targets are absolute world rotations: an authored tilt fades out.
#pragma once
#include "engine/core/component.h"

namespace game {

void registerWorldTypes();

class ElementMovement : public engine::Component {
 public:
  void onStart() override;
  void onFrame() override;

 private:
  friend void registerWorldTypes();
  // The two phases, each of which schedules the other after one second.
  void FirstOne();
  void SecondOne();

  bool first = false;   // swinging toward -45 degrees
  bool second = false;  // swinging toward +45 degrees
};

}  // namespace game
