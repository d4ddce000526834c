// Interface sounds: the button click, the carrot pick-up and the win fanfare.
#pragma once
#include "tools/sounds/sound.h"

namespace sounds {

Sound buttonClick();
Sound carrotPickup();
// A bright brass fanfare with a happy whinny over its last chord.
Sound winWhinny();

}  // namespace sounds
