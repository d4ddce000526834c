// Settings: the player's choices, each stored under its own key of the persistent store beside
// the progress keys. Reading them is cheap (a cached copy); changing one stores it at once and
// raises settingsRevision(), so whatever applies it (the sound board, the riding controls,
// the labels) takes it in the next frame.
//
//   loadSettings(engine::store());                 // once the store is open
//   if (setting(Setting::LeftHanded)) ...
//   changeSetting(engine::store(), Setting::MusicVolume, 40);
//
// A value a damaged or edited store holds is clamped to the setting's range; a key never
// written takes the setting's default. A new on/off setting is an entry of Setting, a row of
// kSettingRows, a row of the dialog (ROWS in tools/scenes/settings_screen.py) and its name in
// each strings table; the dialog's SettingSwitch does the rest.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/platform/services/key_value_store.h"
#include "engine/tween/easing.h"
#include "game/text/languages.h"

namespace game {

enum class Setting {
  MusicVolume,    // percent
  EffectsVolume,  // percent
  LeftHanded,     // 0 or 1: stick on the right, jump and pause on the left
  StickSize,      // 0 small, 1 medium, 2 big
  RelaxedTimer,   // 0 or 1: every level gives half as much time again
  ReduceMotion,   // 0 or 1: no camera dips or shakes, no elastic tweens
  Ghost,          // 0 or 1: a see-through horse rides the level's best ride
  Language,       // an index of kLanguageCodes; -1 follows the device
  Count
};

struct SettingRow {
  const char* key;
  int lowest, highest, fallback;
};

inline constexpr std::array<SettingRow, static_cast<std::size_t>(Setting::Count)> kSettingRows{{
    {"MusicVolume", 0, 100, 100},
    {"EffectsVolume", 0, 100, 100},
    {"LeftHanded", 0, 1, 0},
    {"StickSize", 0, 2, 1},
    {"RelaxedTimer", 0, 1, 0},
    {"ReduceMotion", 0, 1, 0},
    {"Ghost", 0, 1, 1},
    {"Language", -1, static_cast<int>(kLanguageCodes.size()) - 1, -1},
}};

inline constexpr int kStickSizes = 3;

// The setting stored under `key` (a key of kSettingRows), if any.
std::optional<Setting> settingNamed(std::string_view key);

void loadSettings(const engine::KeyValueStore& store);
int setting(Setting which);
// Clamps, stores and applies at once.
void changeSetting(engine::KeyValueStore& store, Setting which, int value);
int settingsRevision();

// The settings as loaded and changed, and the language the launch chose, back to nothing
// loaded (a fresh process; used by tests).
void forgetSettings();

// The volume of a kind of sound as a gain, 0 to 1.
float musicGain();
float effectsGain();

// What reduce motion changes: the springy ease of the interface's scale tweens becomes a plain
// ease out, and the riding camera follows more gently (its damping eased off).
engine::Ease springEase();
float cameraDamping(float authored);

// The time a level gives: its authored time, half as much again with the relaxed timer.
float levelSeconds(float authoredSeconds);

// The language of this run: the one given at launch (--language) if any, else the stored
// setting, else the device's, else English. Sets the strings' language.
void setLaunchLanguage(int fromCommandLine, int fromDevice);
// Applies the Language setting (or the device's language when it follows the device).
void applyLanguageSetting();

}  // namespace game
