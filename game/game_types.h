// The game's component types, registered so scene files can use them.
#pragma once

namespace game {

void registerGameTypes();

}  // namespace game
