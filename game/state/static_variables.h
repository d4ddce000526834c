// StaticVariables: the process-wide game state that every scene's components read and write.
// It is never saved; only reset() and the components that own each field change it. The
// stored progress lives in the persistent store under the keys below.
#pragma once
#include <cstdint>

#include "engine/platform/services/key_value_store.h"

namespace game {

struct StaticVariables {
  static bool isHorseMoving;
  static bool soundsEnabled;
  static std::int32_t HorseId;
  static bool isTouch;
  static bool isTouchScreen;
  static bool isHorseAnimatingJumporRearUp;
  static std::int32_t CarrotCount;
  static std::int32_t MaxLevels;

  // Clears the per-level fields: isHorseMoving, isHorseAnimatingJumporRearUp, CarrotCount.
  static void reset();
  // Every field back to its value at launch (a fresh process; used by tests).
  static void restoreLaunchValues();
};

// Stored progress keys.
inline constexpr const char* kUnlockedLevelsKey = "UnlockedLevels";
inline constexpr const char* kSelectedLevelKey = "SelectedLevel";
inline constexpr const char* kCurrentLevelKey = "currentLevel";

// The challenge's levels, Level1 to Level<kLevelCount> in the scene table: the one count of
// them in the game (the scene generator's level table, tools/scenes/levels.py THEMES, holds one
// row per level; the asset tests check the two agree).
inline constexpr std::int32_t kLevelCount = 10;

// A stored level number as the game uses it: 0 (never written) stays 0, anything else is held
// to 1..kLevelCount, so no damaged or edited store can lock level 1, open a level that does
// not exist or overflow when the next level is worked out.
std::int32_t storedLevel(const engine::KeyValueStore& store, const char* key);

}  // namespace game
