// Screens and navigation: the loading screen, the menus (main menu, horse, mode and level
// selection) and the in-level dialogs. Each is a component that, when its scene starts, asks
// the ad manager for its screen's ad, finds the sound board on "HudCamera" and subscribes its
// handlers to its buttons: press handlers click, release handlers act.
#pragma once
#include "game/screens/free_mode_or_challenge_click_listeners.h"
#include "game/screens/game_completion_click_listeners.h"
#include "game/screens/game_failer_click_listeners.h"
#include "game/screens/horse_selection.h"
#include "game/screens/level_click_listeners.h"
#include "game/screens/loading_scene.h"
#include "game/screens/main_menu_click_listeners.h"
#include "game/screens/objective_text.h"
#include "game/screens/ok_button.h"
#include "game/screens/pause_menu_buttons.h"
#include "game/screens/setting_controls.h"
#include "game/screens/settings_screen.h"
#include "game/screens/win_stars.h"

namespace game {

// Registers the screens' types, and the ad manager's they rely on.
void registerScreenTypes();

}  // namespace game
