// Horse control: the two joystick variants (game/horse/joystick.h), the picker that keeps the
// one for the player's input, the layout of the riding controls the settings choose
// (game/horse/riding_layout.h), the horse's jump, pause button and coat
// (game/horse/click_listeners.h), the gait pace that follows the ground speed
// (game/horse/gait_pace.h) and the jump's lift off the ground (game/horse/jump_lift.h).
#pragma once
#include "game/horse/click_listeners.h"
#include "game/horse/gait_pace.h"
#include "game/horse/joystick.h"
#include "game/horse/joystick_picker.h"
#include "game/horse/jump_lift.h"
#include "game/horse/riding_layout.h"

namespace game {

void registerHorseTypes();

}  // namespace game
