/*
 * Ties the simulated networks to one screen and one record, and steps them once per engine run of
 * its phase.
 */
#include "game/ads/ad_networks.h"

#include "game/ads/ads_switch.h"

namespace game {

AdNetworks::AdNetworks(engine::GameObject& host, const AdsConfig& config)
    : screen_(host, config.fullScreenCap),
      display_(std::make_shared<DisplayNetwork>(config, screen_, activity_)),
      video_(config.video, screen_, activity_),
      fallback_(config.fallbackFillRate, screen_, activity_),
      cache_(config.cache, screen_, activity_) {
  engine::Engine::current().addSystem(engine::System::Phase::AfterInput, this);
}

AdNetworks::~AdNetworks() {
  // At shutdown the engine may be gone before this object, and then there is nothing to leave.
  if (engine::Engine::exists()) engine::Engine::current().removeSystem(this);
}

void AdNetworks::run(engine::Engine& engine) {
  // Done before screen_.frame(), which hides the frame's input only while an ad is up.
  if (!adsEnabled()) screen_.dismiss();
  display_->refreshBanners();
  screen_.frame(engine.input(), engine.time().now);
}

nlohmann::json AdNetworks::dump() const {
  nlohmann::json out = activity_.toJson();
  const std::string up = screen_.showingKind();
  nlohmann::json showing = {{"banner", display_->anyBannerVisible()}};
  // showingKind() gives one string, empty when nothing is up, so at most one of these flags is
  // true.
  for (const char* kind : {"interstitial", "video", "rewardedVideo", "fallback", "cache"}) {
    showing[kind] = up == kind;
  }
  out["showing"] = showing;
  return out;
}

}  // namespace game
