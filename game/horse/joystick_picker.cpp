/*
 * One engine flag gives the two knobs opposite active states before either can start.
 */
#include "game/horse/joystick_picker.h"

#include "engine/core/game_object.h"
#include "engine/core/services.h"

namespace game {

void JoystickPicker::onCreate() {
  const bool touch = engine::Engine::current().touchInput();
  TouchKnob->setActive(touch);
  MouseKnob->setActive(!touch);
}

}  // namespace game
