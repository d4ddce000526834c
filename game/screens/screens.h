// Screens and navigation: the loading screen, menus and the in-level dialogs.
#pragma once
#include "game/screens/ok_button.h"

namespace game {

void registerScreenTypes();

}  // namespace game
