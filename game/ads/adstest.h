// adstest: the ad manager, the game's only door to the ad networks.
//
// Put one on a root object of a scene that loads no later than the main menu. The first one
// created registers itself as Instance(), marks its object to survive scene loads and starts the
// (simulated) networks; any later one destroys its own object, so Instance() keeps the first.
// Screens call it through Instance():
//
//   adstest::Instance()->Show_Display_InterstitialAd();
//   startRoutine(adstest::Instance()->displayvideoads());
//
// Instance() is empty while no manager is registered, and using it then stops the caller's
// step (engine/core/ref.h). Hide_Display_Banner before any banner exists stops the same way.
// Fallbacks: a video ad falls back to the display interstitial, and an interstitial that is not
// loaded falls back to the fallback network's ad while a fresh interstitial loads for next time.
// Every operation is recorded by name (AdNetworks::activity) for tests and state dumps.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ads/ad_networks.h"
#include "game/ads/game_ids.h"

namespace game {

class adstest : public engine::Component {
 public:
  static constexpr const char* RewardedPlacementId = kRewardedVideoPlacement;

  // The registered manager; never creates one.
  static engine::Ref<adstest> Instance();

  void onCreate() override;

  void InitializeDisplayNetworkSDK();
  void InitializeVideoAds(bool testmode);
  void Show_Display_Banner();
  void Hide_Display_Banner();
  void Load_Display_InterstitialAd();
  void HandleOnAdClosed(InterstitialAd& sender, const AdEventArgs& args);
  void Show_Display_InterstitialAd();
  // One step, no wait: the default video when it is ready, else the display interstitial.
  engine::Routine displayvideoads();
  // Waits frame by frame until the video network is initialised, then shows the rewarded
  // placement; `callBack` receives its result.
  engine::Routine ShowRewardedAd(std::function<void(ShowResult)> callBack);
  void Show_fallbackAd();
  void InitCacheNetwork();
  void ShowCacheNetwork();

  // The networks behind the registered manager; throws MissingReference on one that removed
  // itself.
  AdNetworks& networks() const;

 private:
  // First, so the ads below are let go before their networks.
  std::unique_ptr<AdNetworks> networks_;

  std::shared_ptr<InterstitialAd> interstitial;
  std::string DisplayAppID = GameIds::DisplayAppID();
  std::string DisplayBannerId = GameIds::DisplayBannerId();
  std::string DisplayInterstitialID = GameIds::DisplayInterstitialID();
  std::string VideoGameId = GameIds::VideoGameId();
  static engine::Ref<adstest> _instance;
  std::shared_ptr<BannerView> bannerView;
  std::optional<AdRequest> request;
};

}  // namespace game
