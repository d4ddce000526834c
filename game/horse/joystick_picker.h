// JoystickPicker: a level carries both joystick variants on two knob objects; this keeps the
// one that fits how the player steers and switches the other off. Touch (phones, or a mouse
// standing in for a finger) gets PlayerJoyStick; a computer's mouse gets PlayerJoyStickMouse.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class JoystickPicker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TouchKnob;
  engine::Ref<engine::GameObject> MouseKnob;

  // In the creation step, so the knob that is switched off never starts.
  void onCreate() override;
};

}  // namespace game
