/*
 * Holds a single cached interstitial that becomes ready by the clock and is used up by one
 * showing.
 */
#include "game/ads/cache_network.h"

#include "engine/core/services.h"
#include "game/ads/ads_switch.h"

namespace game {

void CacheNetwork::cacheInterstitial(CacheLocation) {
  if (!adsEnabled()) return;
  cached_.start(engine::time().now, settings_.loadSeconds, fills_.next());
}

bool CacheNetwork::hasInterstitial(CacheLocation) const {
  return adsEnabled() && cached_.ready(engine::time().now);
}

void CacheNetwork::showInterstitial(CacheLocation location) {
  if (!hasInterstitial(location)) return;
  FullScreenAd ad;
  ad.kind = "cache";
  ad.art = "ad_cache_card";
  ad.card = true;
  // Cleared only after the screen accepts the ad, so a refusal while another ad is up leaves the
  // cached one for later.
  if (!screen_.show(std::move(ad), engine::time().now)) return;
  cached_.clear();
  activity_.showed("cache");
}

}  // namespace game
