/*
 * Drives a level's pause, success and fail dialogs through their buttons and checks the ad
 * requests, click sounds and scene loads that follow. The Dialogs fixture registers the game's
 * scenes, and a test opens a dialog by activating its object and running one frame. Ad checks note
 * the length of the request log first, then compare only what was appended after that mark. Most
 * tests come in through the main menu, because that scene carries the ad manager and without it
 * the dialogs wire no buttons. The parameterised suites derive from the same fixture and vary the
 * scene, the button or the platform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// Compared as a whole vector, so a missing, extra or swapped request fails the test.
const Names kInterstitialRequest = {"Show_Display_InterstitialAd", "Show_fallbackAd",
                                    "Load_Display_InterstitialAd"};

class Dialogs : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    addGameScenes();
  }
  // Opens a dialog the way the level controller or the pause button does, and lets it start.
  void open(const std::string& dialog) {
    object(dialog).setActive(true);
    frames(1);
  }
  bool shown(const std::string& path) { return object(path).activeSelf(); }
};

TEST_F(Dialogs, OnlyThePausesFirstOpeningAfterALoadAsksForAnInterstitial) {
  enterFromMainMenu("Level4");
  // Taken after entering, so the requests of the main menu's own start are not counted.
  std::size_t mark = adRequests().size();
  open("Pause");
  EXPECT_EQ(adRequestsSince(mark), kInterstitialRequest);

  click("Pause/NotNow");
  EXPECT_FALSE(shown("Pause"));
  // This mark also serves the check after Restart. The final comparison therefore shows that
  // neither the second opening nor the reload itself logged a request.
  mark = adRequests().size();
  open("Pause");
  EXPECT_TRUE(adRequestsSince(mark).empty());

  click("Pause/Restart");
  ASSERT_EQ(sceneName(), "Level4");
  EXPECT_FALSE(shown("Pause")) << "a fresh scene";
  open("Pause");
  EXPECT_EQ(adRequestsSince(mark), kInterstitialRequest);
}

struct ReloadCase {
  const char* scene;
  const char* dialog;
  const char* button;
};

class ReloadButtons : public Dialogs, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadButtons, LoadTheSameSceneAgainByItsBuildIndex) {
  // Gives the store an entry that a reload could disturb; the comparison at the end covers the
  // whole store.
  store.setInt(kUnlockedLevelsKey, 4);
  enterFromMainMenu(GetParam().scene);
  const int index = engine.scene().buildIndex();
  // Two equal negative indices would prove nothing in the comparison after the reload.
  ASSERT_GE(index, 0);
  const auto stored = store.all();
  open(GetParam().dialog);
  click(std::string(GetParam().dialog) + "/" + GetParam().button);
  EXPECT_EQ(sceneName(), GetParam().scene);
  EXPECT_EQ(engine.scene().buildIndex(), index);
  EXPECT_FALSE(shown(GetParam().dialog)) << "the dialog is closed in the fresh scene";
  EXPECT_EQ(store.all(), stored);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReloadButtons,
                         ::testing::Values(ReloadCase{"Level4", "Pause", "Restart"},
                                           ReloadCase{"FreeModeScene", "Pause", "Restart"},
                                           ReloadCase{"Level7", "Fail", "Retry"}));

// The scene is a std::string, not a pointer, because one row builds its name from kLevelCount. A
// pointer into that temporary would dangle by the time the test runs.
struct LeaveCase {
  std::string scene;
  const char* dialog;
  const char* button;
  const char* target;
};

class LeaveButtons : public Dialogs, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveButtons, LoadTheirScene) {
  enterFromMainMenu(GetParam().scene);
  open(GetParam().dialog);
  click(std::string(GetParam().dialog) + "/" + GetParam().button);
  EXPECT_EQ(sceneName(), GetParam().target);
}

// The last row shows that Next on the final level goes to the level selection just as it does on
// an earlier one.
INSTANTIATE_TEST_SUITE_P(Buttons, LeaveButtons,
                         ::testing::Values(LeaveCase{"Level2", "Pause", "MainMenu",
                                                     "MainMenuScene"},
                                           LeaveCase{"Level2", "Fail", "MainMenu", "MainMenuScene"},
                                           LeaveCase{"Level3", "Success", "Next", "LevelSelection"},
                                           LeaveCase{"Level" + std::to_string(kLevelCount),
                                                     "Success", "Next", "LevelSelection"}));

TEST_F(Dialogs, LevelCompleteAsksForAnInterstitialAndLevelFailedForAVideo) {
  enterFromMainMenu("Level1");
  std::size_t mark = adRequests().size();
  open("Success");
  EXPECT_EQ(adRequestsSince(mark), kInterstitialRequest);
  // Success stays open while Fail opens, so a new mark is needed to keep their requests apart.
  mark = adRequests().size();
  open("Fail");
  // The video request comes first and falls through to the interstitial sequence, giving four
  // names in this order.
  Names expected = {"displayvideoads"};
  expected.insert(expected.end(), kInterstitialRequest.begin(), kInterstitialRequest.end());
  EXPECT_EQ(adRequestsSince(mark), expected);
}

TEST_F(Dialogs, APressClicksOnlyWithSoundOnAndAReleaseNeverDoes) {
  enterFromMainMenu("Level1");
  open("Pause");
  // The flag changes while the dialog is already open, both here and below, so the setting has to
  // be read at the press and not when the dialog starts.
  StaticVariables::soundsEnabled = false;
  press("Pause/NotNow");
  EXPECT_EQ(starts("button_click"), 0);
  release();
  // The release on NotNow closed the dialog, so it has to be opened again before the second press.
  open("Pause");
  StaticVariables::soundsEnabled = true;
  press("Pause/NotNow");
  EXPECT_EQ(starts("button_click"), 1);
  release();
  // The count is cumulative: still 1 after the release means that the release added no sound.
  EXPECT_EQ(starts("button_click"), 1);
  EXPECT_FALSE(shown("Pause"));
}

TEST_F(Dialogs, APauseButtonTheSceneLeftEmptyIsSkippedAndTheOthersWork) {
  // Only the component's reference is left out. The button object still exists, so the click below
  // has something to hit.
  addScene("NoNotNow", scenes::level({.pauseNotNowWired = false}));
  enterFromMainMenu("NoNotNow");
  open("Pause");
  click("Pause/NotNow");
  EXPECT_TRUE(shown("Pause"));
  click("Pause/MainMenu");
  EXPECT_EQ(sceneName(), "MainMenuScene");
}

TEST_F(Dialogs, AFailedDialogWithoutItsMainMenuButtonWiresNeither) {
  addScene("NoFailMenu", scenes::level({.failMainMenuWired = false}));
  enterFromMainMenu("NoFailMenu");
  open("Fail");
  click("Fail/Retry");
  // A reload would have brought a fresh scene with the dialog hidden, so a dialog still showing
  // means Retry did nothing, although its own reference is set.
  EXPECT_TRUE(shown("Fail")) << "no reload happened";
  EXPECT_EQ(starts("button_click"), 0);
}

TEST_F(Dialogs, WithoutAnAdManagerNoDialogButtonIsWired) {
  // Starts the level directly, bypassing the main menu and the ad manager it carries.
  start("Level1");
  for (const char* dialog : {"Pause", "Success", "Fail"}) open(dialog);
  click("Pause/NotNow");
  EXPECT_TRUE(shown("Pause"));
  click("Success/Next");
  click("Fail/Retry");
  EXPECT_EQ(sceneName(), "Level1");
  EXPECT_TRUE(shown("Fail"));
}

class CoveringAd : public Dialogs, public ::testing::WithParamInterface<engine::PlatformKind> {};

TEST_P(CoveringAd, TakesTheInputUntilItIsClosed) {
  // Platform and ad settings must be in place before the main menu starts, since the interstitial
  // shown later is loaded there.
  engine.setPlatform(GetParam());
  setAdsConfig(generousAds());
  enterFromMainMenu("Level1");
  open("Success");
  ASSERT_EQ(adShows().back(), "interstitial") << "the main menu loaded one";
  // Sends the same hit as a touch on Android and as a mouse click elsewhere, so both input paths
  // are checked against the covering ad.
  const auto hit = [&](const std::string& path) {
    if (GetParam() == engine::PlatformKind::Android) {
      tap(path);
    } else {
      click(path);
    }
  };
  hit("Success/Next");
  EXPECT_EQ(sceneName(), "Level1") << "the ad covers the dialog";
  EXPECT_EQ(starts("button_click"), 0);
  closeAd();
  // Closing is logged as the newest entry; after it the very same hit reaches the button.
  EXPECT_EQ(adRequests().back(), "HandleOnAdClosed");
  hit("Success/Next");
  EXPECT_EQ(sceneName(), "LevelSelection");
}

INSTANTIATE_TEST_SUITE_P(Platforms, CoveringAd,
                         ::testing::Values(engine::PlatformKind::Other,
                                           engine::PlatformKind::Android),
                         [](const auto& info) { return engine::platformName(info.param); });

}  // namespace
}  // namespace game::testing
