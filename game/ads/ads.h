// Advertising: the ad manager adstest, the game's identifiers GameIds, and the simulated ad
// networks behind them (display, video, fallback, cache), which draw their ads over the game
// and record what they were asked.
//
// The game's main():
//   registerAdsTypes();                      // (registerGameTypes() does it)
//   setAdsEnabledFromOption(value);          // for `--ads on|off`; or setAdsEnabled(false)
//   dump["ads"] = adRequestsForDump();       // in every state dump
#pragma once
#include <nlohmann/json.hpp>

#include "game/ads/ads_config.h"
#include "game/ads/ads_switch.h"
#include "game/ads/adstest.h"
#include "game/ads/game_ids.h"

namespace game {

void registerAdsTypes();

// What the registered manager was asked and what shows (AdNetworks::dump), with "enabled";
// {"enabled": ..., "manager": false} while no manager is registered.
nlohmann::json adRequestsForDump();

}  // namespace game
