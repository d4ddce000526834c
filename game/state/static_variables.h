// StaticVariables: the process-wide game state that every scene's components read and write.
// It is never saved; only reset() and the components that own each field change it. The
// stored progress lives in the persistent store under the keys below.
#pragma once
#include <cstdint>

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

}  // namespace game
