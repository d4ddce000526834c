// The fallback network, simulated: shows an ad of its own choosing, a card over the game that
// the player closes. It is the last step when no display interstitial is ready. A configured
// share of requests finds nothing to show; with ads switched off it never shows.
#pragma once
#include <string>

#include "game/ads/ad_activity.h"
#include "game/ads/ad_fill.h"
#include "game/ads/ad_screen.h"

namespace game {

enum class AdMode { Automatic = 0 };

class FallbackNetwork {
 public:
  FallbackNetwork(double fillRate, AdScreen& screen, AdActivity& activity)
      : fills_(fillRate), screen_(screen), activity_(activity) {}

  // The game asks in automatic mode with no tag; nothing shows while another ad is up.
  void showAd(AdMode mode, const std::string& tag);

 private:
  FillSchedule fills_;
  AdScreen& screen_;
  AdActivity& activity_;
};

}  // namespace game
