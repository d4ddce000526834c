/*
 * Drives the loading and main menu scenes frame by frame and checks the outcome from outside:
 * which scene is up, what the sound button shows, which sounds started, which pages were opened
 * and what the ad layer was asked for. The fixture registers the game's scenes first, so a test
 * can start one by name and then press, release or click its objects. Press and release are
 * separate steps in several tests because the buttons do different work on each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/scene_components.h"
#include "screen_fixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// Compared as a whole list, so a missing, extra or reordered request fails the test.
const Names kMainMenuAds = {"InitializeDisplayNetworkSDK", "Load_Display_InterstitialAd",
                            "Show_Display_Banner", "InitializeVideoAds"};

class MainMenu : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    addGameScenes();
  }
  // Case matters in the names returned: the scene starts with "sound", while switching the sound
  // back on sets "Sound".
  std::string soundIcon() {
    return object("Sound").findComponent<engine::SpriteRenderer>()->spriteName();
  }
};

class LoadingScreen : public MainMenu, public ::testing::WithParamInterface<float> {};

TEST_P(LoadingScreen, HandsOverToTheMainMenuOneAndAHalfSecondsAfterItStarts) {
  const float dt = GetParam();
  ASSERT_TRUE(engine.loadSceneNow("Loading"));
  frames(1, dt);
  // Measured after the first frame, once the scene has started. With 0.5 s frames the third pass
  // of the loop lands exactly on the due time and must already show the menu.
  const double due = engine.time().now + 1.5;
  while (engine.time().now < due + 1.0) {
    frames(1, dt);
    // The load asked for in a frame is applied at its end.
    EXPECT_EQ(sceneName(), engine.time().now >= due ? "MainMenuScene" : "Loading")
        << "at " << engine.time().now;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, LoadingScreen,
                         ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.25f, 0.5f));

TEST_F(MainMenu, StartsTheAdsThenTheMusicAndShowsTheSoundSetting) {
  start("MainMenuScene");
  EXPECT_EQ(adRequests(), kMainMenuAds);
  EXPECT_TRUE(bannerVisible());
  EXPECT_TRUE(playing("music"));
  EXPECT_EQ(soundIcon(), "sound");
  EXPECT_EQ(starts("button_click"), 0);
}

TEST_F(MainMenu, TheSoundButtonSwitchesOnThePressWithoutAClick) {
  start("MainMenuScene");
  press("Sound");
  EXPECT_FALSE(StaticVariables::soundsEnabled);
  EXPECT_EQ(soundIcon(), "SoundOff");
  EXPECT_FALSE(playing("music"));
  release();
  EXPECT_FALSE(StaticVariables::soundsEnabled) << "the release does nothing";

  press("Sound");
  EXPECT_TRUE(StaticVariables::soundsEnabled);
  EXPECT_EQ(soundIcon(), "Sound");
  EXPECT_TRUE(playing("music"));
  release();
  EXPECT_EQ(starts("button_click"), 0);
  EXPECT_EQ(starts("music"), 2) << "once at the start, once when switched back on";
}

TEST_F(MainMenu, SoundSwitchedOffStaysOffWhenComingBackAndTheAdsStartAgain) {
  start("MainMenuScene");
  click("Sound");
  start("HorseSelection");
  // The request list keeps growing across scenes, so the mark skips what the first menu and the
  // horse selection asked for.
  const std::size_t mark = adRequests().size();
  start("MainMenuScene");
  EXPECT_EQ(soundIcon(), "SoundOff");
  EXPECT_FALSE(playing("music"));
  EXPECT_EQ(adRequestsSince(mark), kMainMenuAds) << "every start runs the whole sequence";
}

TEST_F(MainMenu, PlayClicksAndGoesToHorseSelection) {
  start("MainMenuScene");
  click("Play");
  EXPECT_EQ(sceneName(), "HorseSelection");
  EXPECT_EQ(starts("button_click"), 1);
}

TEST_F(MainMenu, PlayWorksByTouchOnAPhone) {
  engine.setPlatform(engine::PlatformKind::Android);
  start("MainMenuScene");
  tap("Play");
  EXPECT_EQ(sceneName(), "HorseSelection");
}

TEST_F(MainMenu, RateUsOpensTheStorePageAndStaysOnTheMenu) {
  start("MainMenuScene");
  press("RateUs");
  EXPECT_TRUE(openedUrls.empty()) << "the release opens it";
  EXPECT_EQ(starts("button_click"), 1);
  release();
  // One more frame, so that a scene change asked for by the release would show in the name check
  // below.
  frames(1);
  EXPECT_EQ(openedUrls, Names{adsConfig().storePage});
  EXPECT_EQ(sceneName(), "MainMenuScene");
}

TEST_F(MainMenu, WithoutAStorePageRateUsIsHidden) {
  // Replaced before the menu starts, since the button's visibility is checked right after the
  // start.
  AdsConfig config = quietAds();
  config.storePage.clear();
  setAdsConfig(config);
  start("MainMenuScene");
  EXPECT_FALSE(object("RateUs").activeSelf());
  EXPECT_TRUE(object("Play").activeSelf());
}

TEST_F(MainMenu, WithoutAnAdManagerNoButtonIsWired) {
  // The false argument builds the menu without its ad manager. The checks below stay away from
  // adRequests() and bannerVisible(), which both go through adstest::Instance().
  addScene("BareMenu", scenes::mainMenu(false));
  start("BareMenu");
  click("Play");
  click("RateUs");
  press("Sound");
  EXPECT_EQ(sceneName(), "BareMenu");
  EXPECT_TRUE(openedUrls.empty());
  EXPECT_TRUE(StaticVariables::soundsEnabled);
  EXPECT_FALSE(playing("music"));
  EXPECT_EQ(logCount("adstest.Instance"), 1) << "the stopped start is reported once";
}

}  // namespace
}  // namespace game::testing
