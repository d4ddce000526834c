/*
 * Checks the horse selection screen, where the camera slides along z to the stop that belongs to
 * StaticVariables::HorseId and the arrows change that id. Tests set the id before entering or
 * click their way to it, run frames of a chosen length, then read the camera position and which
 * arrows are active. Each frame covers a share of the remaining way equal to its time in seconds,
 * so a frame of one second lands exactly on the stop. The other tests follow the ad requests and
 * the banner when the screen is entered and left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

class HorseSelectionScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    addGameScenes();
  }
  engine::Vec3 camera() { return object("MainCamera").transform().localPosition(); }
  bool shown(const char* arrow) { return object(arrow).activeSelf(); }
};

TEST_F(HorseSelectionScreen, StartsWithAVideoAdRequestAndTheMusic) {
  start("MainMenuScene");
  // Marks the log after the main menu has started, so only requests caused by the click on Play
  // are compared.
  const std::size_t mark = adRequests().size();
  click("Play");
  // No video is ready in these settings, so the request falls through to the interstitial and
  // on to the fallback network.
  EXPECT_EQ(adRequestsSince(mark), (Names{"displayvideoads", "Show_Display_InterstitialAd",
                                          "Show_fallbackAd", "Load_Display_InterstitialAd"}));
  EXPECT_TRUE(playing("music"));
}

struct StopCase {
  int horseId;
  float targetZ;
  // Arrow states before and after one frame.
  bool forwardBefore, forwardAfter;
  bool backwardBefore, backwardAfter;
};

class CameraStops : public HorseSelectionScreen, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CameraStops, AOneSecondFrameLandsOnTheStopAndSetsTheArrows) {
  const StopCase c = GetParam();
  StaticVariables::HorseId = c.horseId;
  enterFromMainMenu("HorseSelection");
  // Forced after entering, so the single frame below has to produce the expected states itself.
  // For horse 2 both arrows start hidden and must both come back.
  object("Forward").setActive(c.forwardBefore);
  object("Backward").setActive(c.backwardBefore);
  frames(1, 1.0f);
  EXPECT_FLOAT_EQ(camera().x, 510.7f);
  EXPECT_FLOAT_EQ(camera().y, 1.2f);
  EXPECT_FLOAT_EQ(camera().z, c.targetZ);
  EXPECT_EQ(shown("Forward"), c.forwardAfter);
  EXPECT_EQ(shown("Backward"), c.backwardAfter);
}

// An arrow the stop does not touch keeps the state it had (first and last rows).
INSTANTIATE_TEST_SUITE_P(Horses, CameraStops,
                         ::testing::Values(StopCase{1, 71.0f, false, false, true, false},
                                           StopCase{2, 45.5f, false, true, false, true},
                                           StopCase{3, 20.0f, false, true, false, true},
                                           StopCase{4, -7.0f, true, false, false, false}));

// From z = 80 toward the stop at 20 the frames would give 65, then 42.5, then 40.25, and the last
// one lands on 20.
TEST_F(HorseSelectionScreen, TheCameraCoversTheFrameTimesShareOfTheWay) {
  StaticVariables::HorseId = 3;
  enterFromMainMenu("HorseSelection");
  for (float dt : {0.25f, 0.5f, 0.1f, 2.0f}) {
    SCOPED_TRACE(dt);
    const float before = camera().z;
    frames(1, dt);
    // The share is capped at the whole way. Uncapped, the 2 s frame would carry the camera from
    // 40.25 past the stop to -0.25.
    const float share = std::min(dt, 1.0f);
    EXPECT_FLOAT_EQ(camera().z, before + (20.0f - before) * share);
  }
  EXPECT_FLOAT_EQ(camera().z, 20.0f) << "a frame time above 1 s lands on the stop";
}

TEST_F(HorseSelectionScreen, AHorseOutsideOneToFourLeavesCameraAndArrowsAlone) {
  // No stop belongs to 7, so both arrows must stay active as the scene made them.
  StaticVariables::HorseId = 7;
  enterFromMainMenu("HorseSelection");
  const engine::Vec3 before = camera();
  frames(10);
  EXPECT_EQ(camera(), before);
  EXPECT_TRUE(shown("Forward"));
  EXPECT_TRUE(shown("Backward"));
}

TEST_F(HorseSelectionScreen, TheArrowsStepThroughTheFourHorsesAndNoFurther) {
  enterFromMainMenu("HorseSelection");
  EXPECT_FALSE(shown("Backward"));
  EXPECT_TRUE(shown("Forward"));
  click("Forward");
  EXPECT_EQ(StaticVariables::HorseId, 2);
  EXPECT_TRUE(shown("Backward")) << "back again at 2";
  click("Forward");
  // Goes from 2 to 4, where Forward disappears because no golden horse has been earned.
  click("Forward");
  EXPECT_EQ(StaticVariables::HorseId, 4);
  EXPECT_FALSE(shown("Forward"));
  click("Backward");
  click("Backward");
  click("Backward");
  EXPECT_EQ(StaticVariables::HorseId, 1);
  EXPECT_FALSE(shown("Backward"));
}

TEST_F(HorseSelectionScreen, TheGoldenHorseComesWithTheTenthHorseshoe) {
  // One short of the full set, to test the boundary: with nine, horse 4 is still the last.
  for (int n = 1; n <= 9; ++n) store.setInt("Horseshoe_" + std::to_string(n), 1);
  StaticVariables::HorseId = 4;
  enterFromMainMenu("HorseSelection");
  frames(1);
  EXPECT_FALSE(shown("Forward")) << "nine horseshoes opened the golden horse";
  // Stored while the screen is already open. The arrow must appear after one more frame, so the
  // horseshoes have to be looked at again while the screen runs, not just on entry.
  store.setInt("Horseshoe_10", 1);
  frames(1);
  ASSERT_TRUE(shown("Forward"));
  EXPECT_TRUE(shown("Backward"));
  click("Forward");
  EXPECT_EQ(StaticVariables::HorseId, 5);
  // A full second brings the camera right onto the fifth stop.
  frames(1, 1.0f);
  EXPECT_FLOAT_EQ(camera().z, -33.5f);
  EXPECT_FALSE(shown("Forward")) << "the golden horse is the last";
  EXPECT_TRUE(shown("Backward"));
}

TEST_F(HorseSelectionScreen, AGoldenHorseIdWithoutTheHorseshoesLeavesCameraAndArrowsAlone) {
  // Without the horseshoes, id 5 is treated like an id that has no stop.
  StaticVariables::HorseId = 5;
  enterFromMainMenu("HorseSelection");
  const engine::Vec3 before = camera();
  frames(3);
  EXPECT_EQ(camera(), before);
}

TEST_F(HorseSelectionScreen, APressClicksAndOnlyTheReleaseChangesTheHorse) {
  enterFromMainMenu("HorseSelection");
  press("Forward");
  EXPECT_EQ(StaticVariables::HorseId, 1);
  EXPECT_EQ(starts("button_click"), 1);
  release();
  EXPECT_EQ(StaticVariables::HorseId, 2);
  // The count is still 1, so the release changed the horse without a second click sound.
  EXPECT_EQ(starts("button_click"), 1);
}

TEST_F(HorseSelectionScreen, SelectKeepsTheBannerIntoModeSelection) {
  enterFromMainMenu("HorseSelection");
  click("Select");
  EXPECT_EQ(sceneName(), "ModeSelection");
  EXPECT_TRUE(bannerVisible());
}

TEST_F(HorseSelectionScreen, BackHidesTheBannerBeforeTheMainMenuShowsANewOne) {
  start("MainMenuScene");
  click("Play");
  const std::size_t mark = adRequests().size();
  press("Back");
  // Released by hand with a single frame after it, so the checks fall between the hiding of the
  // old banner and the showing of the new one.
  engine.input().mouseButton(false);
  frames(1);  // the release hides the banner; the main menu loads at the end of the frame
  EXPECT_FALSE(bannerVisible());
  EXPECT_EQ(sceneName(), "MainMenuScene");
  frames(1);
  EXPECT_TRUE(bannerVisible());
  // Hiding must come first; the four requests after it belong to the main menu's start.
  Names expected = {"Hide_Display_Banner"};
  expected.insert(expected.end(), {"InitializeDisplayNetworkSDK", "Load_Display_InterstitialAd",
                                   "Show_Display_Banner", "InitializeVideoAds"});
  EXPECT_EQ(adRequestsSince(mark), expected);
  // Counts active banner objects only, so a hidden one that still exists does no harm, while two
  // showing at once would fail.
  int visibleBanners = 0;
  for (const auto& o : engine.scene().objects()) {
    visibleBanners += o->name() == "AdBanner" && o->activeSelf();
  }
  EXPECT_EQ(visibleBanners, 1) << "the old banner was hidden, not left on the screen";
}

TEST_F(HorseSelectionScreen, ComingBackWithHorseThreeShowsBothArrowsAndSlidesToIt) {
  enterFromMainMenu("HorseSelection");
  click("Forward");
  click("Forward");
  click("Select");
  click("Back");  // mode selection's back
  // The lookups below need this scene, so the test stops here if Back led elsewhere.
  ASSERT_EQ(sceneName(), "HorseSelection");
  EXPECT_TRUE(shown("Forward"));
  EXPECT_TRUE(shown("Backward"));
  const float z = camera().z;
  // Each of these short frames covers only part of what remains, so the camera must have moved
  // toward 20 without reaching it.
  frames(30);
  EXPECT_LT(camera().z, z);
  EXPECT_GT(camera().z, 20.0f);
}

}  // namespace
}  // namespace game::testing
