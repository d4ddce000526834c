// Horse control: the two joystick variants (game/horse/joystick.h) and the horse's jump,
// pause button and coat (game/horse/click_listeners.h).
#pragma once
#include "game/horse/click_listeners.h"
#include "game/horse/joystick.h"

namespace game {

void registerHorseTypes();

}  // namespace game
