// The player's settings: each under its own key, clamped when the store is damaged, defaults
// for keys never written, and what they change (the level's time, the interface's ease).
#include <gtest/gtest.h>

#include "engine/platform/services/key_value_store.h"
#include "game/state/settings.h"
#include "game/text/text.h"

namespace game {
namespace {

// The loaded settings outlive a single test, so they are forgotten on both sides: before, to start
// from the defaults, and after, to leave nothing for tests that follow.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { forgetSettings(); }
  void TearDown() override { forgetSettings(); }
};

TEST_F(SettingsTest, KeysNeverWrittenTakeTheDefaultsAndDamagedValuesAreHeldToTheirRange) {
  // Language is the one row here whose range starts at -1, which stands for no choice made; its
  // top is the last index of kLanguageCodes, so 40 is pulled down to that.
  const struct {
    const char* key;
    int stored;
    Setting setting;
    int expected;
  } cases[] = {
      {"MusicVolume", 250, Setting::MusicVolume, 100},
      {"MusicVolume", 0, Setting::MusicVolume, 0},
      {"EffectsVolume", -7, Setting::EffectsVolume, 0},
      {"LeftHanded", 9, Setting::LeftHanded, 1},
      {"StickSize", 3, Setting::StickSize, 2},
      {"StickSize", -1, Setting::StickSize, 0},
      {"RelaxedTimer", 1, Setting::RelaxedTimer, 1},
      {"ReduceMotion", 2147483647, Setting::ReduceMotion, 1},
      {"Language", 40, Setting::Language, static_cast<int>(kLanguageCodes.size()) - 1},
      {"Language", -5, Setting::Language, -1},
  };
  // Every row loads a new store over the values of the row before, so a load must replace what is
  // in memory.
  for (const auto& c : cases) {
    engine::MemoryStore store({{c.key, c.stored}});
    loadSettings(store);
    EXPECT_EQ(setting(c.setting), c.expected) << c.key << " stored as " << c.stored;
  }
  engine::MemoryStore empty;
  loadSettings(empty);
  // The loop index is cast to a Setting, so the enumerators must stand in the same order as the
  // entries of kSettingRows.
  for (std::size_t i = 0; i < kSettingRows.size(); ++i) {
    EXPECT_EQ(setting(static_cast<Setting>(i)), kSettingRows[i].fallback) << kSettingRows[i].key;
  }
  EXPECT_TRUE(empty.all().empty()) << "reading writes nothing";
}

TEST_F(SettingsTest, AChangeIsStoredUnderItsOwnKeyAtOnceAndLeavesTheProgressAlone) {
  engine::MemoryStore store({{"UnlockedLevels", 4}, {"SelectedLevel", 2}, {"currentLevel", 3}});
  loadSettings(store);
  // The revision is compared with its value at this point, not with a fixed number, because only
  // the two changes below should count.
  const int before = settingsRevision();
  changeSetting(store, Setting::MusicVolume, 40);
  // 7 is above the largest stick size, 2. The change is still accepted and raises the revision,
  // but the clamped value is what gets stored.
  changeSetting(store, Setting::StickSize, 7);
  EXPECT_EQ(settingsRevision(), before + 2);
  EXPECT_EQ(store.getInt("MusicVolume"), 40);
  EXPECT_EQ(store.getInt("StickSize"), 2) << "clamped before it is stored";
  EXPECT_FLOAT_EQ(musicGain(), 0.4f);
  EXPECT_EQ(store.getInt("UnlockedLevels"), 4);
  EXPECT_EQ(store.getInt("SelectedLevel"), 2);
  EXPECT_EQ(store.getInt("currentLevel"), 3);

  // A fresh launch reads back what was chosen.
  forgetSettings();
  // After forgetSettings the values can only come from the store, which shows that the changes
  // were written there and not just held in memory.
  loadSettings(store);
  EXPECT_EQ(setting(Setting::MusicVolume), 40);
  EXPECT_EQ(setting(Setting::StickSize), 2);
}

TEST_F(SettingsTest, TheLaunchLanguageComesFromTheCommandLineThenTheSettingThenTheDevice) {
  // Indices are looked up by code, so the cases hold whatever the order of the language table.
  const int de = languageIndex("de"), ru = languageIndex("ru"), tr = languageIndex("tr");
  const struct {
    int stored;  // -1: never written
    int commandLine, device, expected;
  } cases[] = {
      {-1, -1, -1, kEnglish}, {-1, -1, tr, tr}, {ru, -1, tr, ru},
      {ru, de, tr, de},       {-1, de, -1, de},
  };
  for (const auto& c : cases) {
    engine::MemoryStore store;
    // For -1 the key is left out altogether, so the row tests a player who has never chosen a
    // language.
    if (c.stored >= 0) store.setInt("Language", c.stored);
    loadSettings(store);
    // The stored choice has to be loaded first, since it is weighed here against the other two.
    // With ru stored, de given and tr on the device, de wins; without de, ru wins.
    setLaunchLanguage(c.commandLine, c.device);
    EXPECT_EQ(currentLanguage(), c.expected)
        << "stored " << c.stored << ", given " << c.commandLine << ", device " << c.device;
  }
  engine::MemoryStore store;
  loadSettings(store);
  // The device's language must be remembered past this call, because setting Language to -1 below
  // returns to it.
  setLaunchLanguage(-1, tr);
  changeSetting(store, Setting::Language, ru);
  EXPECT_EQ(currentLanguage(), ru) << "a change in settings applies at once";
  changeSetting(store, Setting::Language, -1);
  EXPECT_EQ(currentLanguage(), tr) << "following the device again";
}

TEST_F(SettingsTest, TheRelaxedTimerGivesHalfAsMuchTimeAgainAndReduceMotionCalmsTheInterface) {
  // Nothing is loaded from this store: the first three checks see the defaults left by SetUp, and
  // the later ones see the changes made in memory.
  engine::MemoryStore store;
  EXPECT_FLOAT_EQ(levelSeconds(30.0f), 30.0f);
  EXPECT_EQ(springEase(), engine::Ease::ElasticOut);
  EXPECT_FLOAT_EQ(cameraDamping(3.0f), 3.0f);
  changeSetting(store, Setting::RelaxedTimer, 1);
  changeSetting(store, Setting::ReduceMotion, 1);
  EXPECT_FLOAT_EQ(levelSeconds(30.0f), 45.0f);
  // Only the direction of the change is checked here, so the exact calmer ease and damping can be
  // tuned without touching this test.
  EXPECT_NE(springEase(), engine::Ease::ElasticOut);
  EXPECT_LT(cameraDamping(3.0f), 3.0f);
}

}  // namespace
}  // namespace game
