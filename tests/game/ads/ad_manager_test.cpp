/*
 * Drives the ad manager inside whole scenes and checks which requests it records, which ads come
 * up and when. A test picks settings, starts a scene holding the manager, calls its methods and
 * moves the engine's clock on with frames(), sixty to the second. Two lists carry the evidence:
 * adRequests() holds the calls made, among them those the manager makes itself, and adShows() the
 * ads that really came up. A full-screen ad has to be closed or play to its end before the next
 * can show, so most tests call closeAd() between two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../screens/screen_fixture.h"
#include "engine/render/scene_components.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

class AdManager : public ScreenTest {
 protected:
  // A scene with nothing but the manager (and the camera and sound board screens need).
  void startWithManager(const AdsConfig& config) {
    // The settings go in before the scene that creates the manager starts, so they hold from its
    // first frame.
    setAdsConfig(config);
    addScene("Ads", sceneOf({hudCamera(), adManager()}));
    start("Ads");
  }
  adstest& manager() { return *adstest::Instance(); }
  // Hidden objects count as well as visible ones; the banner test relies on this when it expects
  // two.
  int objectsNamed(const std::string& name) {
    int n = 0;
    for (const auto& o : engine.scene().objects()) n += o->name() == name;
    return n;
  }
  // The object at the path must exist and carry a ScreenImage, for the result is dereferenced
  // unchecked.
  engine::ScreenImage& imageOf(const std::string& path) {
    return *object(path).findComponent<engine::ScreenImage>();
  }
};

TEST_F(AdManager, TheFirstOneRegistersSurvivesLoadsAndALaterOneRemovesItself) {
  startWithManager(quietAds());
  adstest* first = adstest::Instance().tryGet();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().survivesSceneLoads());

  // The first manager's object is carried over into this scene, which brings a second of its own,
  // so for a moment there are two candidates.
  addScene("Again", sceneOf({hudCamera(), adManager()}));
  start("Again");
  EXPECT_EQ(adstest::Instance().tryGet(), first);
  EXPECT_EQ(objectsNamed("Ads"), 1) << "the second manager's object is gone";
  EXPECT_EQ(object("Ads").findComponent<adstest>(), first);

  manager().Show_Display_Banner();
  // Comparing the whole list also shows that neither manager made a request of its own while
  // starting.
  EXPECT_EQ(adRequests(), Names{"Show_Display_Banner"});
  EXPECT_TRUE(bannerVisible());
}

// With no manager in the scene, Instance() tests as false and reaching through it throws, while
// the dump can still be taken and reports the absence.
TEST_F(AdManager, WithoutOneInstanceIsEmptyAndUsingItStopsTheCaller) {
  addScene("Plain", sceneOf({hudCamera()}));
  start("Plain");
  EXPECT_FALSE(adstest::Instance());
  EXPECT_THROW(adstest::Instance()->Show_Display_InterstitialAd(), engine::MissingReference);
  EXPECT_FALSE(adRequestsForDump()["manager"].get<bool>());
}

// A show request that finds nothing loaded makes two further calls: the fallback at once, then a
// load for the next request.
TEST_F(AdManager, AnInterstitialNotLoadedFallsBackAndLoadsAFreshOneForNextTime) {
  AdsConfig config = generousAds();
  // One second of loading makes sure the show request in the same frame comes too early.
  config.interstitial.loadSeconds = 1.0;
  startWithManager(config);
  manager().Load_Display_InterstitialAd();
  manager().Show_Display_InterstitialAd();
  EXPECT_EQ(adRequests(), (Names{"Load_Display_InterstitialAd", "Show_Display_InterstitialAd",
                                 "Show_fallbackAd", "Load_Display_InterstitialAd"}));
  EXPECT_EQ(adShows(), Names{"fallback"});
  closeAd();

  frames(61);  // the fresh load completes
  // The mark is the list's length so far, so adRequestsSince(mark) holds just what the next call
  // adds.
  const std::size_t mark = adRequests().size();
  manager().Show_Display_InterstitialAd();
  EXPECT_EQ(adRequestsSince(mark), Names{"Show_Display_InterstitialAd"});
  EXPECT_EQ(adShows(), (Names{"fallback", "interstitial"}));
  EXPECT_TRUE(adRequestsForDump()["showing"]["interstitial"].get<bool>());
}

// No load follows the close handler, so the next show request finds nothing and takes the fallback
// route, which does load one.
TEST_F(AdManager, ClosingAnInterstitialOnlyUnsubscribesAndLoadsNoReplacement) {
  startWithManager(generousAds());
  manager().Load_Display_InterstitialAd();
  // No frame is needed between load and show: with these settings the load completes at once.
  manager().Show_Display_InterstitialAd();
  ASSERT_EQ(adShows(), Names{"interstitial"});
  closeAd();
  EXPECT_EQ(adRequests().back(), "HandleOnAdClosed");
  EXPECT_FALSE(adRequestsForDump()["showing"]["interstitial"].get<bool>());

  const std::size_t mark = adRequests().size();
  manager().Show_Display_InterstitialAd();
  EXPECT_EQ(adRequestsSince(mark), (Names{"Show_Display_InterstitialAd", "Show_fallbackAd",
                                          "Load_Display_InterstitialAd"}))
      << "a shown interstitial is used up";
}

// With both kinds ready, displayvideoads must pick the video and leave the interstitial loaded for
// a later request.
TEST_F(AdManager, AReadyVideoIsShownAndTheInterstitialIsLeftAlone) {
  startWithManager(generousAds());
  manager().InitializeVideoAds(false);
  manager().Load_Display_InterstitialAd();
  frames(1);
  // The routine's first step runs inside startRoutine, so the show can be checked without a frame
  // in between.
  manager().startRoutine(manager().displayvideoads());
  EXPECT_EQ(adShows(), Names{"video"});
  EXPECT_EQ(adRequests().back(), "displayvideoads");

  frames(130);  // the video plays its two seconds and finishes
  EXPECT_FALSE(adRequestsForDump()["showing"]["video"].get<bool>());
  manager().Show_Display_InterstitialAd();
  EXPECT_EQ(adShows(), (Names{"video", "interstitial"})) << "still loaded, no fallback needed";
}

// The video request ends in the same chain as an interstitial request with nothing loaded: show,
// fallback, fresh load.
TEST_F(AdManager, WithoutAReadyVideoDisplayVideoAdsActsLikeTheInterstitialRequest) {
  startWithManager(quietAds());
  manager().InitializeVideoAds(false);
  frames(1);
  const std::size_t mark = adRequests().size();
  manager().startRoutine(manager().displayvideoads());
  EXPECT_EQ(adRequestsSince(mark), (Names{"displayvideoads", "Show_Display_InterstitialAd",
                                          "Show_fallbackAd", "Load_Display_InterstitialAd"}));
  EXPECT_TRUE(adShows().empty()) << "nothing fills in these settings";
}

struct RewardCase {
  const char* name;
  // 1 means a video is there to show, 0 that there is none.
  double fillRate;
  // Close the video as soon as it is up instead of letting it play out.
  bool skip;
  // The ShowResult expected by the callback, as a number.
  int result;
};

class RewardedVideo : public AdManager, public ::testing::WithParamInterface<RewardCase> {};

// A rewarded request made before the network is ready must wait for it, then either show a video
// or report failure.
TEST_P(RewardedVideo, WaitsForInitialisationThenReportsItsResult) {
  AdsConfig config = generousAds();
  config.video.initSeconds = 0.5;
  config.video.load.fillRate = GetParam().fillRate;
  startWithManager(config);
  // Taken before the initialisation call, so the half second counts from the same moment.
  const double initialisedAt = engine.time().now + 0.5;
  manager().InitializeVideoAds(false);
  std::optional<int> result;
  manager().startRoutine(
      manager().ShowRewardedAd([&](ShowResult r) { result = static_cast<int>(r); }));

  bool reported = false;
  for (int i = 0; i < 60 && !reported; ++i) {
    frames(1);
    const bool initialised = engine.time().now >= initialisedAt;
    reported = result.has_value() || !adShows().empty();
    // Checked on each frame in both directions: an outcome before the half second fails the test,
    // and so does one that comes late. Half a second is about 30 frames, so the 60 of the loop
    // leave ample room.
    EXPECT_EQ(reported, initialised) << "at " << engine.time().now;
  }
  ASSERT_TRUE(reported);
  if (GetParam().skip) closeAd();
  // Long enough for an unskipped video to end. After a skip it also catches a second report, since
  // the callback would overwrite the result.
  frames(150);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, GetParam().result);
  EXPECT_EQ(adShows(), GetParam().fillRate > 0 ? Names{"rewardedVideo"} : Names{});
}

// Played to the end gives 2, closed early gives 1, and no video to show gives 0 with nothing in
// the list of shows.
INSTANTIATE_TEST_SUITE_P(Results, RewardedVideo,
                         ::testing::Values(RewardCase{"Finished", 1.0, false, 2},
                                           RewardCase{"Skipped", 1.0, true, 1},
                                           RewardCase{"Failed", 0.0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The manager holds one banner. Showing another lets go of the one before, and what then happens
// to its image depends on whether it was hidden first.
TEST_F(AdManager, OnlyTheNewestBannerIsHeldAndHidden) {
  startWithManager(quietAds());
  manager().Show_Display_Banner();
  manager().Hide_Display_Banner();
  manager().Show_Display_Banner();
  frames(1);
  EXPECT_EQ(objectsNamed("AdBanner"), 1) << "a banner let go while hidden takes its image along";
  EXPECT_TRUE(bannerVisible());

  manager().Show_Display_Banner();  // the one before is dropped without being hidden
  manager().Hide_Display_Banner();
  frames(1);
  // One is the dropped banner, still up; the other is the newest, hidden but still held.
  EXPECT_EQ(objectsNamed("AdBanner"), 2);
  EXPECT_TRUE(bannerVisible()) << "the dropped banner stays up, as the network leaves it";
}

TEST_F(AdManager, HidingBeforeAnyBannerStopsTheCaller) {
  startWithManager(quietAds());
  EXPECT_THROW(manager().Hide_Display_Banner(), engine::MissingReference);
}

struct ScreenSize {
  int width, height;
};

TEST_F(AdManager, TheBannerSitsTopLeftAtTheScreensDensity) {
  startWithManager(quietAds());
  // Only the first element names its type; the list's element type is deduced from it, which bare
  // braces alone would not allow.
  for (const ScreenSize size : {ScreenSize{960, 640}, {1920, 1080}, {800, 480}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    engine.screen().width = size.width;
    engine.screen().height = size.height;
    manager().Show_Display_Banner();
    frames(1);
    engine::GameObject* banner = nullptr;
    for (const auto& o : engine.scene().objects()) {
      // Banners hidden in an earlier round may still be in the scene, so the active one is picked.
      if (o->name() == "AdBanner" && o->activeSelf()) banner = o.get();
    }
    ASSERT_NE(banner, nullptr);
    const engine::Vec4 r = banner->findComponent<engine::ScreenImage>()->screenRect();
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // A height of 640 pixels counts as density 1. At 1920x1080 it is 1.6875, which makes the
    // 320x50 banner 540 by 84.375 pixels; at 800x480 it is 0.75, so 240 by 37.5.
    const float density = h / 640.0f;
    EXPECT_NEAR(r.x * w, 0.0f, 1e-3f);
    // The rectangle is in fractions of the screen with y measured from the bottom, so its upper
    // edge, y plus height, has to meet the top.
    EXPECT_NEAR((r.y + r.w) * h, h, 1e-3f);
    EXPECT_NEAR(r.z * w, 320.0f * density, 1e-3f);
    EXPECT_NEAR(r.w * h, 50.0f * density, 1e-3f);
    manager().Hide_Display_Banner();
  }
}

// On screens wider and narrower than the pictures: a picture keeps its shape, fills the
// screen one way and is centred the other; a video shows one frame of its strip at a time.
TEST_F(AdManager, FullScreenPicturesKeepTheirShapeAndAVideoShowsOneFrameAtATime) {
  startWithManager(generousAds(4.0));
  manager().InitializeVideoAds(false);
  frames(1);
  for (const ScreenSize size : {ScreenSize{2436, 1125}, {1024, 768}, {960, 640}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    engine.screen().width = size.width;
    engine.screen().height = size.height;
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    for (const bool video : {false, true}) {
      SCOPED_TRACE(video ? "video" : "interstitial");
      if (video) {
        manager().startRoutine(manager().displayvideoads());
      } else {
        // A show uses the interstitial up, so each round loads one again.
        manager().Load_Display_InterstitialAd();
        manager().Show_Display_InterstitialAd();
      }
      ASSERT_TRUE(adRequestsForDump()["showing"][video ? "video" : "interstitial"].get<bool>());
      const engine::ScreenImage& picture = imageOf("Ads/FullScreenAd/Picture");
      ASSERT_NE(picture.texture, nullptr);
      const float frameCount = video ? static_cast<float>(kVideoArtFrames) : 1.0f;
      // A video's texture holds its frames side by side; uvRect.z is the width of one frame as a
      // share of the strip, or 1 for a still picture.
      EXPECT_FLOAT_EQ(picture.uvRect.z, 1.0f / frameCount);
      EXPECT_FLOAT_EQ(picture.uvRect.x, 0.0f);
      const engine::Vec4 r = picture.screenRect();
      // Back to pixels before dividing: a ratio of screen fractions would be off by the screen's
      // own aspect.
      const float drawnAspect = (r.z * w) / (r.w * h);
      const float artAspect = static_cast<float>(picture.texture->width) / frameCount /
                              static_cast<float>(picture.texture->height);
      EXPECT_NEAR(drawnAspect, artAspect, artAspect * 1e-3f);
      EXPECT_TRUE(std::abs(r.z - 1.0f) < 1e-4f || std::abs(r.w - 1.0f) < 1e-4f)
          << "fills the screen one way";
      EXPECT_NEAR(r.x + r.z * 0.5f, 0.5f, 1e-4f);
      EXPECT_NEAR(r.y + r.w * 0.5f, 0.5f, 1e-4f);
      if (video) {
        frames(150);  // 2.5 of its 4 seconds: the third frame
        // The third frame starts two frame widths into the strip.
        EXPECT_FLOAT_EQ(imageOf("Ads/FullScreenAd/Picture").uvRect.x, 2.0f / frameCount);
      }
      closeAd();
    }
  }
}

// The ad counts as shown and can be closed even though its picture is absent.
TEST_F(AdManager, AMissingPictureShowsNothingButTheAdStillWorks) {
  startWithManager(generousAds());
  manager().Show_fallbackAd();  // its card has no picture in the test assets
  ASSERT_EQ(adShows(), Names{"fallback"});
  EXPECT_EQ(imageOf("Ads/FullScreenAd/Picture").texture, nullptr);
  // Without a texture the image is made fully transparent.
  EXPECT_FLOAT_EQ(imageOf("Ads/FullScreenAd/Picture").color.a, 0.0f);
  closeAd();
  EXPECT_FALSE(adRequestsForDump()["showing"]["fallback"].get<bool>());

  manager().Load_Display_InterstitialAd();
  manager().Show_Display_InterstitialAd();
  EXPECT_NE(imageOf("Ads/FullScreenAd/Picture").texture, nullptr);
  // The same image object serves the next ad, so its alpha has to come back to 1 along with the
  // texture.
  EXPECT_FLOAT_EQ(imageOf("Ads/FullScreenAd/Picture").color.a, 1.0f);
}

// This network has no fallback and no reload: a show request with an empty cache is recorded and
// does nothing more.
TEST_F(AdManager, TheCacheNetworkShowsWhatItCachedOnce) {
  AdsConfig config = generousAds();
  config.cache.loadSeconds = 1.0;
  startWithManager(config);
  manager().InitCacheNetwork();
  manager().ShowCacheNetwork();
  EXPECT_TRUE(adShows().empty()) << "not cached yet";
  // 61 frames are just over the one second that caching takes.
  frames(61);
  manager().ShowCacheNetwork();
  EXPECT_EQ(adShows(), Names{"cache"});
  closeAd();
  manager().ShowCacheNetwork();
  EXPECT_EQ(adShows(), Names{"cache"}) << "the cache is empty after a show";
  EXPECT_EQ(adRequests(), (Names{"InitCacheNetwork", "ShowCacheNetwork", "ShowCacheNetwork",
                                 "ShowCacheNetwork"}));
}

// A request made while another ad is up must not use up the loaded interstitial, which shows once
// the card is closed.
TEST_F(AdManager, OneFullScreenAdAtATime) {
  startWithManager(generousAds());
  manager().Show_fallbackAd();
  manager().Load_Display_InterstitialAd();
  frames(1);
  manager().Show_Display_InterstitialAd();
  EXPECT_EQ(adShows(), Names{"fallback"}) << "the interstitial waits while the card is up";
  closeAd();
  manager().Show_Display_InterstitialAd();
  EXPECT_EQ(adShows(), (Names{"fallback", "interstitial"}));
}

TEST_F(AdManager, TheCapHoldsFullScreenAdsBackEarlyBetweenAndInALevel) {
  AdsConfig config = generousAds();
  // In order: seconds before the first ad, seconds between two, and whether ads may show during a
  // level.
  config.fullScreenCap = {2.0, 3.0, false};
  startWithManager(config);
  manager().InitializeVideoAds(false);
  manager().Load_Display_InterstitialAd();
  frames(1);
  manager().Show_Display_InterstitialAd();
  manager().Show_fallbackAd();
  manager().startRoutine(manager().displayvideoads());
  EXPECT_TRUE(adShows().empty()) << "nothing full-screen in the first two seconds";

  // With the frame above this makes 121 frames, just past the two seconds.
  frames(120);
  manager().Show_Display_InterstitialAd();
  EXPECT_EQ(adShows(), Names{"interstitial"}) << "the interstitial waited, still loaded";
  closeAd();
  manager().Show_fallbackAd();
  manager().startRoutine(manager().displayvideoads());
  EXPECT_EQ(adShows(), Names{"interstitial"}) << "three seconds between two";

  // 190 frames are about 3.2 seconds, so the gap has passed and only the level can hold the next
  // ads back.
  frames(190);
  {
    // The level counts as in play for the life of this object; the braces end it before the next
    // request.
    const LevelInPlay level;
    manager().startRoutine(manager().displayvideoads());
    manager().Show_fallbackAd();
    EXPECT_EQ(adShows(), Names{"interstitial"}) << "none while a level is played";
  }
  manager().startRoutine(manager().displayvideoads());
  EXPECT_EQ(adShows(), (Names{"interstitial", "video"}));

  const auto impressions = adRequestsForDump()["impressions"];
  // The requests that were held back leave no impression.
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0]["ad"], "interstitial");
  EXPECT_EQ(impressions[0]["scene"], "Ads");
  EXPECT_GE(impressions[0]["at"].get<double>(), 2.0);
  EXPECT_GE(impressions[1]["at"].get<double>() - impressions[0]["at"].get<double>(), 3.0);
}

// The switch stops the shows, not the calls: the manager goes through the same steps and finds
// nothing to show.
TEST_F(AdManager, SwitchedOffNothingShowsButRequestsAreStillRecorded) {
  setAdsEnabled(false);
  startWithManager(generousAds());
  manager().InitializeDisplayNetworkSDK();
  manager().Load_Display_InterstitialAd();
  manager().Show_Display_Banner();
  manager().InitializeVideoAds(false);
  frames(2);
  manager().Show_Display_InterstitialAd();
  manager().startRoutine(manager().displayvideoads());
  std::optional<int> result;
  manager().startRoutine(
      manager().ShowRewardedAd([&](ShowResult r) { result = static_cast<int>(r); }));
  frames(2);
  // An optional without a value is not equal to 0, so this checks both that a result came and that
  // it is a failure.
  EXPECT_EQ(result, 0) << "a rewarded show fails at once instead of waiting for ever";
  EXPECT_TRUE(adShows().empty());
  EXPECT_EQ(objectsNamed("AdBanner"), 0);
  const auto dump = adRequestsForDump();
  EXPECT_FALSE(dump["enabled"].get<bool>());
  for (const auto& [kind, up] : dump["showing"].items()) EXPECT_FALSE(up.get<bool>()) << kind;
  // Four setup calls, then three for the interstitial request (itself, fallback, load), four for
  // displayvideoads, which goes through those same three, and one for the rewarded video.
  EXPECT_EQ(adRequests().size(), 12u);
}

TEST_F(AdManager, TheOptionSwitchesAdsOnAndOff) {
  EXPECT_TRUE(setAdsEnabledFromOption("off"));
  EXPECT_FALSE(adsEnabled());
  EXPECT_FALSE(setAdsEnabledFromOption("maybe"));
  EXPECT_FALSE(adsEnabled()) << "a bad value changes nothing";
  EXPECT_TRUE(setAdsEnabledFromOption("on"));
  EXPECT_TRUE(adsEnabled());
}

TEST_F(AdManager, TheDumpHoldsRequestsShowsAndWhatIsUp) {
  startWithManager(generousAds());
  manager().Show_Display_Banner();
  manager().Show_fallbackAd();
  const auto dump = adRequestsForDump();
  EXPECT_TRUE(dump["enabled"].get<bool>());
  EXPECT_EQ(dump["requests"], nlohmann::json({"Show_Display_Banner", "Show_fallbackAd"}));
  EXPECT_EQ(dump["shown"], nlohmann::json({"banner", "fallback"}));
  ASSERT_EQ(dump["impressions"].size(), 2u);
  EXPECT_EQ(dump["impressions"][1]["ad"], "fallback");
  // The JSON library turns a list of pairs that begin with a string into an object, so this
  // compares keys and values whole: a kind of ad added to the dump has to be added here too.
  EXPECT_EQ(dump["showing"], nlohmann::json({{"banner", true},
                                             {"interstitial", false},
                                             {"video", false},
                                             {"rewardedVideo", false},
                                             {"fallback", true},
                                             {"cache", false}}));
}

}  // namespace
}  // namespace game::testing
