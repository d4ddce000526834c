/*
 * Defines the shared game-state fields with their launch values, the ways of resetting them and
 * the bounded read of a stored level number.
 */
#include "game/state/static_variables.h"

#include <algorithm>

namespace game {

bool StaticVariables::isHorseMoving = false;
bool StaticVariables::soundsEnabled = true;
std::int32_t StaticVariables::HorseId = 1;
bool StaticVariables::isTouch = false;
bool StaticVariables::isTouchScreen = false;
bool StaticVariables::isHorseAnimatingJumporRearUp = false;
std::int32_t StaticVariables::CarrotCount = 0;
std::int32_t StaticVariables::MaxLevels = kLevelCount;

std::int32_t storedLevel(const engine::KeyValueStore& store, const char* key) {
  const std::int32_t value = store.getInt(key);
  // Zero skips the clamp, which would turn "never written" into level 1. So 0 gives 0, -3 gives 1
  // and 25 gives 10.
  return value == 0 ? 0 : std::clamp(value, 1, kLevelCount);
}

void StaticVariables::reset() {
  isHorseMoving = false;
  isHorseAnimatingJumporRearUp = false;
  CarrotCount = 0;
}

// These values repeat the initialisers above, so a new default has to be set in both places.
void StaticVariables::restoreLaunchValues() {
  isHorseMoving = false;
  soundsEnabled = true;
  HorseId = 1;
  isTouch = false;
  isTouchScreen = false;
  isHorseAnimatingJumporRearUp = false;
  CarrotCount = 0;
  MaxLevels = kLevelCount;
}

}  // namespace game
