/*
 * Tests the two selection screens: the ads they ask for on starting, where their buttons lead, and
 * how the stored count of unlocked levels decides which level buttons work. The tests write the
 * count into the store first, then enter the screen, because the screen reads it while starting.
 * Most enter through the main menu, which brings up the ad manager and the banner that the screens
 * rely on; the last test leaves that step out to show what then stays undone. Parameterised suites
 * repeat one scenario per mode button, stored count and level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "screen_fixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

class Selection : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    addGameScenes();
  }
  // Reads the overlay's own active flag; an overlay that is shown marks the level as locked.
  bool darkShown(int level) {
    return object("DarkButtons/Dark" + std::to_string(level)).activeSelf();
  }
  // A locked level keeps its button object, but the button's collider is disabled, so a click
  // aimed at it hits nothing.
  bool touchable(int level) {
    return object("BrightButtons/Level" + std::to_string(level))
        .findComponent<engine::BoxCollider>()
        ->enabled();
  }
  static std::string levelButton(int n) { return "BrightButtons/Level" + std::to_string(n); }
};

TEST_F(Selection, ModeSelectionAsksForAnInterstitialAndStartsTheMusic) {
  start("MainMenuScene");
  const std::size_t mark = adRequests().size();
  start("ModeSelection");
  // The extra parentheses keep the commas inside the braces from being read as separators between
  // the macro's arguments.
  EXPECT_EQ(adRequestsSince(mark), (Names{"Show_Display_InterstitialAd", "Show_fallbackAd",
                                          "Load_Display_InterstitialAd"}));
  EXPECT_TRUE(playing("music"));
}

// One row per button: the object to click, the scene it must lead to, and whether the banner is
// still up afterwards.
struct ModeButton {
  const char* button;
  const char* scene;
  bool bannerAfter;
};

class ModeButtons : public Selection, public ::testing::WithParamInterface<ModeButton> {};

TEST_P(ModeButtons, LeadOnAndOnlyFreeModeHidesTheBanner) {
  // Entered through the main menu because the banner has to be showing before the click can be
  // seen to hide it or leave it.
  enterFromMainMenu("ModeSelection");
  click(GetParam().button);
  EXPECT_EQ(sceneName(), GetParam().scene);
  EXPECT_EQ(bannerVisible(), GetParam().bannerAfter);
  EXPECT_EQ(starts("button_click"), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ModeButtons,
                         ::testing::Values(ModeButton{"FreeMode", "FreeModeScene", false},
                                           ModeButton{"Challenge", "LevelSelection", true},
                                           ModeButton{"Back", "HorseSelection", true}));

TEST_F(Selection, LevelSelectionAsksForAVideoAdAndStartsTheMusic) {
  start("MainMenuScene");
  const std::size_t mark = adRequests().size();
  start("LevelSelection");
  EXPECT_EQ(adRequestsSince(mark), (Names{"displayvideoads", "Show_Display_InterstitialAd",
                                          "Show_fallbackAd", "Load_Display_InterstitialAd"}));
  EXPECT_TRUE(playing("music"));
}

// A stored value of 0 stands for a first run: the test then leaves the key unset instead of
// writing it.
struct UnlockCase {
  int stored;
  int open;  // levels shown as open
};

class UnlockDisplay : public Selection, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockDisplay, OpenLevelsLoseTheirOverlayAndOnlyTheyCanBeTouched) {
  if (GetParam().stored != 0) store.setInt(kUnlockedLevelsKey, GetParam().stored);
  enterFromMainMenu("LevelSelection");
  // Checked after the screen has started: a first run now reads 1, and a count of kLevelCount + 1
  // reads kLevelCount.
  EXPECT_EQ(storedLevel(store, kUnlockedLevelsKey), GetParam().open);
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE(level);
    // Levels open from 1 upwards without gaps, so with a count of 3 levels 1 to 3 are open and
    // level 4 is the first locked one.
    const bool open = level <= GetParam().open;
    EXPECT_EQ(darkShown(level), !open);
    EXPECT_EQ(touchable(level), open);
  }
}

// A first run stores 1; a damaged count opens no level that does not exist and never locks
// level 1.
INSTANTIATE_TEST_SUITE_P(StoredCounts, UnlockDisplay,
                         ::testing::Values(UnlockCase{0, 1}, UnlockCase{1, 1}, UnlockCase{3, 3},
                                           UnlockCase{kLevelCount, kLevelCount},
                                           UnlockCase{kLevelCount + 1, kLevelCount},
                                           UnlockCase{INT32_MAX, kLevelCount}, UnlockCase{-1, 1},
                                           UnlockCase{INT32_MIN, 1}));

TEST_F(Selection, ADamagedCountStillLetsTheScreenWork) {
  // The passes share one engine and store, so each later value also has to work after the visits
  // made by the one before.
  for (const int stored : {11, INT32_MAX, -3}) {
    SCOPED_TRACE(stored);
    store.setInt(kUnlockedLevelsKey, stored);
    enterFromMainMenu("LevelSelection");
    click(levelButton(1));
    EXPECT_EQ(sceneName(), "Level1");
    enterFromMainMenu("LevelSelection");
    click("Back");
    EXPECT_EQ(sceneName(), "ModeSelection");
  }
}

class OpenLevel : public Selection, public ::testing::WithParamInterface<int> {};

TEST_P(OpenLevel, ReleasingItsButtonStoresItHidesTheBannerAndEntersIt) {
  const int n = GetParam();
  // Opens all levels, so that the release of each button is allowed to enter its level.
  store.setInt(kUnlockedLevelsKey, kLevelCount);
  enterFromMainMenu("LevelSelection");
  const std::size_t mark = adRequests().size();
  click(levelButton(n));
  EXPECT_EQ(sceneName(), "Level" + std::to_string(n));
  EXPECT_EQ(store.getInt(kSelectedLevelKey), n);
  // The current level is written by the first button alone; for the others the key stays unset and
  // reads as 0.
  EXPECT_EQ(store.getInt(kCurrentLevelKey), n == 1 ? 1 : 0);
  EXPECT_EQ(adRequestsSince(mark), Names{"Hide_Display_Banner"});
  EXPECT_FALSE(bannerVisible());
}

// Range leaves out its end value, so the + 1 is needed to include the last level.
INSTANTIATE_TEST_SUITE_P(Levels, OpenLevel, ::testing::Range(1, kLevelCount + 1));

TEST_F(Selection, OnAFirstRunOnlyLevelOneCanBeEntered) {
  enterFromMainMenu("LevelSelection");
  click(levelButton(2));
  EXPECT_EQ(sceneName(), "LevelSelection") << "its collider is off: the click finds no button";
  EXPECT_EQ(starts("button_click"), 0);

  // Even with its collider back on, the release checks the stored count and does nothing.
  object(levelButton(2)).findComponent<engine::BoxCollider>()->setEnabled(true);
  // Taken after the first, ignored click, so the check below covers just the click that reaches
  // the button.
  const std::size_t mark = adRequests().size();
  click(levelButton(2));
  EXPECT_EQ(sceneName(), "LevelSelection");
  EXPECT_EQ(store.getInt(kSelectedLevelKey), 0);
  EXPECT_TRUE(adRequestsSince(mark).empty());
  EXPECT_EQ(starts("button_click"), 1) << "the press clicks; the release makes no sound";

  click(levelButton(1));
  EXPECT_EQ(sceneName(), "Level1");
}

TEST_F(Selection, PressingLevelOneStoresTheCurrentLevelWithoutARelease) {
  // Level 2 has to be open here, so that its release stores it as the selected level for the last
  // check.
  store.setInt(kUnlockedLevelsKey, 10);
  enterFromMainMenu("LevelSelection");
  press(levelButton(2));
  EXPECT_EQ(store.getInt(kCurrentLevelKey), 0) << "other levels store nothing on press";
  // Lets level 2 be entered, which stores 2 as the selected level. That value must still stand
  // after level 1 has been pressed but not released.
  release();
  start("LevelSelection");
  press(levelButton(1));
  EXPECT_EQ(store.getInt(kCurrentLevelKey), 1);
  EXPECT_EQ(store.getInt(kSelectedLevelKey), 2) << "level 1 is not entered before its release";
}

TEST_F(Selection, BackReturnsToModeSelectionWithTheBanner) {
  enterFromMainMenu("LevelSelection");
  click("Back");
  EXPECT_EQ(sceneName(), "ModeSelection");
  EXPECT_TRUE(bannerVisible());
}

TEST_F(Selection, WithoutAnAdManagerNothingIsShownOrWired) {
  // Started directly, without the main menu, so no ad manager has been registered.
  start("LevelSelection");
  EXPECT_EQ(store.getInt(kUnlockedLevelsKey), 0) << "the start stopped before the count";
  // The overlay of level 1 is on in the scene itself and is taken off while the screen starts, so
  // a start that stops early leaves it showing.
  EXPECT_TRUE(darkShown(1));
  click("Back");
  EXPECT_EQ(sceneName(), "LevelSelection");
  start("ModeSelection");
  click("Challenge");
  EXPECT_EQ(sceneName(), "ModeSelection");
}

}  // namespace
}  // namespace game::testing
