// The touch interface: the sprite button (game/ui/dialog_button.h), the adaptation of the
// interface to the screen's size (game/ui/screen_adaptation.h), and the riding HUD's arrow to
// the nearest carrot (game/ui/carrot_pointer.h) and counter bump (game/ui/count_bump.h), and
// free mode's horseshoe count (game/ui/horseshoe_counter.h).
#pragma once
#include "game/ui/carrot_pointer.h"
#include "game/ui/count_bump.h"
#include "game/ui/dialog_button.h"
#include "game/ui/horseshoe_counter.h"
#include "game/ui/screen_adaptation.h"

namespace game {

void registerUiTypes();

}  // namespace game
