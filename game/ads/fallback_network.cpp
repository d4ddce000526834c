/*
 * Shows a fallback card if the ads switch, screen, cap and fill schedule all agree, asking the
 * schedule last so blocked requests use no turn.
 */
#include "game/ads/fallback_network.h"

#include "engine/core/services.h"
#include "game/ads/ads_switch.h"

namespace game {

void FallbackNetwork::showAd(AdMode, const std::string&) {
  const double now = engine::time().now;
  if (!adsEnabled() || screen_.showing() || !screen_.capAllows(now) || !fills_.next()) return;
  FullScreenAd ad;
  ad.kind = "fallback";
  ad.art = "ad_fallback_card";
  ad.card = true;
  if (screen_.show(std::move(ad), now)) activity_.showed("fallback");
}

}  // namespace game
