// The touch interface: the sprite button (game/ui/dialog_button.h) and the adaptation of the
// interface to the screen's size (game/ui/screen_adaptation.h).
#pragma once
#include "game/ui/dialog_button.h"
#include "game/ui/screen_adaptation.h"

namespace game {

void registerUiTypes();

}  // namespace game
