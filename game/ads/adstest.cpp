/*
 * Passes the game's ad calls on to the simulated networks, recording each by name first, so a call
 * that then does nothing still leaves a trace. onCreate registers the first manager and builds its
 * networks; the operations reach them through networks(), which throws on a manager that lost that
 * race. displayvideoads falls back to Show_Display_InterstitialAd, which in turn falls back to
 * Show_fallbackAd and starts a new load.
 */
#include "game/ads/adstest.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

engine::Ref<adstest> adstest::_instance;

engine::Ref<adstest> adstest::Instance() {
  if (_instance) return _instance;
  return engine::Ref<adstest>::missing("no ad manager is registered (adstest.Instance)");
}

void adstest::onCreate() {
  if (!_instance) {
    // The manager registers itself: with one manager per scene that is the one a lookup of the
    // scene would find, and a second manager in the same scene cannot take its place.
    _instance = ref<adstest>();
    networks_ = std::make_unique<AdNetworks>(gameObject(), adsConfig());
    gameObject().markSurvivesSceneLoads();
  } else {
    // networks_ stays null on this path, which is how networks() recognises a manager that removed
    // itself.
    gameObject().scene().destroy(gameObject());
  }
}

AdNetworks& adstest::networks() const {
  if (!networks_) {
    throw engine::MissingReference("this ad manager removed itself; use adstest.Instance");
  }
  return *networks_;
}

void adstest::InitializeDisplayNetworkSDK() {
  networks().activity().request("InitializeDisplayNetworkSDK");
  networks().display().initialize(DisplayAppID);
}

void adstest::InitializeVideoAds(bool testmode) {
  networks().activity().request("InitializeVideoAds");
  networks().video().initialize(VideoGameId, testmode);
}

void adstest::Show_Display_Banner() {
  networks().activity().request("Show_Display_Banner");
  // Each call makes a new banner, and Hide_Display_Banner acts on the latest one.
  bannerView = networks().display().newBanner(DisplayBannerId, kBannerAdSize, AdPosition::TopLeft);
  request = AdRequest::Builder().build();
  bannerView->loadAd(*request);
  // There is no need to wait for the load: show() only marks the banner as shown, and a later
  // refresh turns the image on once the load time has passed.
  bannerView->show();
}

void adstest::Hide_Display_Banner() {
  networks().activity().request("Hide_Display_Banner");
  if (!bannerView)
    throw engine::MissingReference("no banner has been shown yet (adstest.bannerView)");
  bannerView->hide();
}

void adstest::Load_Display_InterstitialAd() {
  networks().activity().request("Load_Display_InterstitialAd");
  interstitial = networks().display().newInterstitial(DisplayInterstitialID);
  const AdRequest loadRequest = AdRequest::Builder().build();
  interstitial->onAdClosed.subscribe(*this, &adstest::HandleOnAdClosed);
  interstitial->loadAd(loadRequest);
}

void adstest::HandleOnAdClosed(InterstitialAd&, const AdEventArgs&) {
  networks().activity().request("HandleOnAdClosed");
  interstitial->onAdClosed.unsubscribe(*this, &adstest::HandleOnAdClosed);
}

// A shown interstitial is no longer loaded, so the next call takes the fallback path. That path
// replaces the pending interstitial: with a load time of 2 seconds, a call 1 second into a load
// shows the fallback ad and starts the 2 seconds again.
void adstest::Show_Display_InterstitialAd() {
  networks().activity().request("Show_Display_InterstitialAd");
  // None loaded yet (a scene reached without the main menu) counts as not loaded.
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    return;
  }
  Show_fallbackAd();
  Load_Display_InterstitialAd();
}

engine::Routine adstest::displayvideoads() {
  networks().activity().request("displayvideoads");
  if (networks().video().isReady()) {
    networks().video().show();
  } else {
    Show_Display_InterstitialAd();
  }
  // Makes this function a coroutine; nothing else in the body does, and without it no Routine
  // would be returned.
  co_return;
}

// InitializeVideoAds has to be called at some point, since the wait has no time limit and callBack
// gets no result before it ends.
engine::Routine adstest::ShowRewardedAd(std::function<void(ShowResult)> callBack) {
  // Through a checked reference: the routine belongs to its caller and may outlive this manager.
  const engine::Ref<adstest> self = ref<adstest>();
  self->networks().activity().request("ShowRewardedAd");
  const ShowOptions options{std::move(callBack)};
  while (!self->networks().video().isInitialized()) co_await engine::WaitFrame{};
  self->networks().video().show(RewardedPlacementId, options);
}

void adstest::Show_fallbackAd() {
  networks().activity().request("Show_fallbackAd");
  networks().fallback().showAd(AdMode::Automatic, "");
}

void adstest::InitCacheNetwork() {
  networks().activity().request("InitCacheNetwork");
  networks().cache().cacheInterstitial(CacheLocation::Default);
}

void adstest::ShowCacheNetwork() {
  networks().activity().request("ShowCacheNetwork");
  networks().cache().showInterstitial(CacheLocation::Default);
}

}  // namespace game
