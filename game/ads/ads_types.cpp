#include "engine/core/registry.h"
#include "game/ads/ads.h"

namespace game {

void registerAdsTypes() {
  // The identifiers are left out of state dumps along with the networks' inner state; the
  // methods are there for authored bindings.
  engine::registerType<adstest>("adstest")
      .method("InitializeDisplayNetworkSDK", &adstest::InitializeDisplayNetworkSDK)
      .method("Show_Display_Banner", &adstest::Show_Display_Banner)
      .method("Hide_Display_Banner", &adstest::Hide_Display_Banner)
      .method("Load_Display_InterstitialAd", &adstest::Load_Display_InterstitialAd)
      .method("Show_Display_InterstitialAd", &adstest::Show_Display_InterstitialAd)
      .method("Show_fallbackAd", &adstest::Show_fallbackAd)
      .method("InitCacheNetwork", &adstest::InitCacheNetwork)
      .method("ShowCacheNetwork", &adstest::ShowCacheNetwork);
}

nlohmann::json adRequestsForDump() {
  const engine::Ref<adstest> manager = adstest::Instance();
  nlohmann::json out = manager ? manager->networks().dump() : nlohmann::json{{"manager", false}};
  out["enabled"] = adsEnabled();
  return out;
}

}  // namespace game
