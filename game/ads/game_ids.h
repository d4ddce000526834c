// GameIds: the game's identifiers with the display and video networks, as the ad manager copies
// them when it is created. The values come from the ad settings (game/ads/ads_config.h), read
// when first used.
#pragma once
#include <string>

#include "game/ads/ads_config.h"

namespace game {

struct GameIds {
  static const std::string& DisplayAppID() { return adsConfig().ids.displayAppId; }
  static const std::string& DisplayBannerId() { return adsConfig().ids.displayBannerId; }
  static const std::string& DisplayInterstitialID() {
    return adsConfig().ids.displayInterstitialId;
  }
  static const std::string& VideoGameId() { return adsConfig().ids.videoGameId; }
};

}  // namespace game
