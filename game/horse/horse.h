// Horse control: the two joystick variants (game/horse/joystick.h), the picker that keeps the
// one for the player's input, and the horse's jump, pause button and coat
// (game/horse/click_listeners.h).
#pragma once
#include "game/horse/click_listeners.h"
#include "game/horse/joystick.h"
#include "game/horse/joystick_picker.h"

namespace game {

void registerHorseTypes();

}  // namespace game
