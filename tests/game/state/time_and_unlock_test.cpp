/*
 * Checks the clock label, the rule that opens the next level after a win, and which static fields
 * survive a reset. The label functions are pure, while the unlock rule works through the store
 * handed to the engine, and the static fields are shared by the whole process. The last two
 * therefore need their state set up before the call under test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/services/key_value_store.h"
#include "game/state/main_script.h"
#include "game/state/static_variables.h"

namespace game {
namespace {

TEST(TimeLabel, MinutesAndSecondsTwoDigitsEach) {
  const std::pair<float, const char*> cases[] = {
      {65.5f, "01:05"},    {59.9f, "00:59"},   {9.5f, "00:09"}, {600.0f, "10:00"},
      {6000.0f, "100:00"}, {3600.0f, "60:00"}, {0.0f, "00:00"}, {-0.5f, "00:00"},
      {-1.0f, "00:00"},    {-75.0f, "00:00"}};
  // Fractions are cut off, so 59.9 gives 00:59 and not 01:00. Minutes do not roll over into hours:
  // 6000 s is 100:00. Negative times show as zero.
  for (auto [seconds, label] : cases) {
    EXPECT_EQ(MainScript::ToHourseMinutesSeconds(seconds), label) << seconds;
  }
}

TEST(TimeLabel, DualDigitKeepsLongNumbers) {
  EXPECT_EQ(MainScript::ToDualDigit(0), "00");
  EXPECT_EQ(MainScript::ToDualDigit(9), "09");
  EXPECT_EQ(MainScript::ToDualDigit(10), "10");
  EXPECT_EQ(MainScript::ToDualDigit(123), "123");
}

// An empty optional means that the key is not written at all, which differs from storing a 0.
constexpr std::optional<int> kNever;

struct UnlockCase {
  std::optional<int> selected;
  std::optional<int> unlocked;
  int expected;
};

TEST(UnlockRule, RaisesToTheNextLevelNeverLowersNeverPastTheLast) {
  const UnlockCase cases[] = {
      {3, 3, 4},  // winning level 3 when 3 levels were open opens level 4
      {3, 7, 7},  // winning it again later changes nothing
      {kLevelCount, kLevelCount, kLevelCount},  // the last level opens no level past it
      {kLevelCount - 1, kLevelCount - 1, kLevelCount},
      {kNever, kNever, 1},  // nothing stored yet: stores 1
      {kNever, 1, 1},       //
      {5, 2, 6},            //
      // Damaged stores: no overflow, nothing past the last level, level 1 never lost.
      {INT32_MAX, 3, 3},
      {INT32_MAX, INT32_MAX, INT32_MAX},
      {9, 11, 11},
      {-7, -7, 2},
      {2, INT32_MIN, 3},
  };
  for (const auto& c : cases) {
    engine::Engine e;
    engine::MemoryStore store;
    if (c.selected) store.setInt(kSelectedLevelKey, *c.selected);
    if (c.unlocked) store.setInt(kUnlockedLevelsKey, *c.unlocked);
    // applyUnlockRule takes no arguments and reaches the store through the engine, so the engine
    // must exist and hold this store before the call.
    e.setStore(&store);
    applyUnlockRule();
    EXPECT_EQ(store.getInt(kUnlockedLevelsKey), c.expected)
        << "selected " << c.selected.value_or(0) << ", unlocked " << c.unlocked.value_or(0);
  }
}

TEST(StaticState, ResetClearsOnlyTheLevelFields) {
  // Static fields may carry values from earlier tests, so this one starts from the launch values
  // and restores them at the end.
  StaticVariables::restoreLaunchValues();
  StaticVariables::HorseId = 3;
  StaticVariables::soundsEnabled = false;
  StaticVariables::isTouchScreen = true;
  StaticVariables::isTouch = true;
  StaticVariables::CarrotCount = 4;
  StaticVariables::isHorseMoving = true;
  StaticVariables::isHorseAnimatingJumporRearUp = true;
  // Each field was given a value other than the one reset would leave, so both a field missed and
  // a field wrongly cleared show up below.
  StaticVariables::reset();
  EXPECT_EQ(StaticVariables::CarrotCount, 0);
  EXPECT_FALSE(StaticVariables::isHorseMoving);
  EXPECT_FALSE(StaticVariables::isHorseAnimatingJumporRearUp);
  EXPECT_EQ(StaticVariables::HorseId, 3);
  EXPECT_FALSE(StaticVariables::soundsEnabled);
  EXPECT_TRUE(StaticVariables::isTouchScreen);
  EXPECT_TRUE(StaticVariables::isTouch);
  StaticVariables::restoreLaunchValues();
  EXPECT_TRUE(StaticVariables::soundsEnabled) << "sound is on again in a fresh run";
}

}  // namespace
}  // namespace game
