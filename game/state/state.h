// Game state and level rules: the process-wide StaticVariables, the stored progress keys and
// the level controller MainScript.
#pragma once
#include "game/state/main_script.h"
#include "game/state/static_variables.h"

namespace game {

void registerStateTypes();

}  // namespace game
