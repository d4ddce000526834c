/*
 * Holds the settings in one process-wide cache that loadSettings fills and changeSetting updates
 * together with the store. Readers take values from the cache and can compare settingsRevision to
 * notice a change. The language has a second step: the cached choice is handed to the strings by
 * applyLanguageSetting, and loadSettings does not do this itself.
 */
#include "game/state/settings.h"

#include <algorithm>

#include "game/text/languages.h"
#include "game/text/strings.h"

namespace game {

namespace {

std::array<int, kSettingRows.size()> defaults() {
  std::array<int, kSettingRows.size()> out{};
  for (std::size_t i = 0; i < kSettingRows.size(); ++i) out[i] = kSettingRows[i].fallback;
  return out;
}

struct Values {
  std::array<int, kSettingRows.size()> value = defaults();
  int revision = 0;
  int deviceLanguage = -1;
};

Values& values() {
  // Built on first use with the defaults, so a setting read before loadSettings gives its
  // fallback.
  static Values v;
  return v;
}

const SettingRow& rowOf(Setting which) {
  // The enum value is the row index, so kSettingRows must keep the order of Setting, and Count is
  // not a valid argument.
  return kSettingRows[static_cast<std::size_t>(which)];
}

int clamped(Setting which, int value) {
  return std::clamp(value, rowOf(which).lowest, rowOf(which).highest);
}

}  // namespace

std::optional<Setting> settingNamed(std::string_view key) {
  for (std::size_t i = 0; i < kSettingRows.size(); ++i) {
    if (key == kSettingRows[i].key) return static_cast<Setting>(i);
  }
  return std::nullopt;
}

void loadSettings(const engine::KeyValueStore& store) {
  const auto stored = store.all();
  for (std::size_t i = 0; i < kSettingRows.size(); ++i) {
    // Looking the key up tells one never written from a stored 0, which is a real choice, such as
    // a silent MusicVolume.
    const auto found = stored.find(kSettingRows[i].key);
    values().value[i] = found == stored.end() ? kSettingRows[i].fallback
                                              : clamped(static_cast<Setting>(i), found->second);
  }
  ++values().revision;
}

int setting(Setting which) {
  return values().value[static_cast<std::size_t>(which)];
}

void changeSetting(engine::KeyValueStore& store, Setting which, int value) {
  // Clamping first gives the cache and the store the same value: a MusicVolume of 140 becomes 100
  // in both.
  value = clamped(which, value);
  values().value[static_cast<std::size_t>(which)] = value;
  store.setInt(rowOf(which).key, value);
  ++values().revision;
  // Must follow the cache update, because applyLanguageSetting reads the choice back through
  // setting().
  if (which == Setting::Language) applyLanguageSetting();
}

int settingsRevision() {
  return values().revision;
}

void forgetSettings() {
  // The revision still rises, so whatever showed the old values shows the new ones.
  const int revision = values().revision;
  values() = Values{};
  values().revision = revision + 1;
  setLanguage(kEnglish);
}

float musicGain() {
  return static_cast<float>(setting(Setting::MusicVolume)) / 100.0f;
}

float effectsGain() {
  return static_cast<float>(setting(Setting::EffectsVolume)) / 100.0f;
}

engine::Ease springEase() {
  return setting(Setting::ReduceMotion) ? engine::Ease::QuadOut : engine::Ease::ElasticOut;
}

float cameraDamping(float authored) {
  return setting(Setting::ReduceMotion) ? authored * 0.6f : authored;
}

float levelSeconds(float authoredSeconds) {
  return setting(Setting::RelaxedTimer) ? authoredSeconds * 1.5f : authoredSeconds;
}

void setLaunchLanguage(int fromCommandLine, int fromDevice) {
  // Kept even when the command line decides, since a later change of Language to -1 falls back on
  // it.
  values().deviceLanguage = fromDevice;
  if (fromCommandLine >= 0) {
    setLanguage(fromCommandLine);
  } else {
    applyLanguageSetting();
  }
}

void applyLanguageSetting() {
  const int chosen = setting(Setting::Language);
  // A device language of -1, meaning none is known, gives way to kEnglish.
  setLanguage(chosen >= 0 ? chosen : std::max(values().deviceLanguage, kEnglish));
}

}  // namespace game
