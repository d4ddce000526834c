// The fourth network, simulated: an interstitial cached ahead of time at a location and shown
// later from the cache, as a card over the game that the player closes. Caching takes the
// configured time and a configured share of requests finds no ad; showing with nothing cached
// (or with ads switched off) does nothing. A shown ad leaves the cache empty.
#pragma once

#include "game/ads/ad_activity.h"
#include "game/ads/ad_fill.h"
#include "game/ads/ad_screen.h"
#include "game/ads/ads_config.h"

namespace game {

enum class CacheLocation { Default };

class CacheNetwork {
 public:
  CacheNetwork(const AdLoadSettings& settings, AdScreen& screen, AdActivity& activity)
      : settings_(settings), fills_(settings.fillRate), screen_(screen), activity_(activity) {}

  void cacheInterstitial(CacheLocation location);
  bool hasInterstitial(CacheLocation location) const;
  void showInterstitial(CacheLocation location);

 private:
  AdLoadSettings settings_;
  FillSchedule fills_;
  AdScreen& screen_;
  AdActivity& activity_;
  PendingAd cached_;  // the game uses the default location only
};

}  // namespace game
