/*
 * Shows a fallback card and records it; the switch and screen are checked first, so a blocked
 * request uses no fill.
 */
#include "game/ads/fallback_network.h"

#include "engine/core/services.h"
#include "game/ads/ads_switch.h"

namespace game {

void FallbackNetwork::showAd(AdMode, const std::string&) {
  if (!adsEnabled() || screen_.showing() || !fills_.next()) return;
  FullScreenAd ad;
  ad.kind = "fallback";
  ad.art = "ad_fallback_card";
  ad.card = true;
  screen_.show(std::move(ad), engine::time().now);
  activity_.showed("fallback");
}

}  // namespace game
