/*
 * Keeps the ads switch in one process-wide flag, on by default, that the networks consult when
 * asked for something.
 */
#include "game/ads/ads_switch.h"

namespace game {
namespace {
bool enabled = true;
}

void setAdsEnabled(bool on) {
  enabled = on;
}

bool adsEnabled() {
  return enabled;
}

bool setAdsEnabledFromOption(std::string_view value) {
  if (value != "on" && value != "off") return false;
  setAdsEnabled(value == "on");
  return true;
}

}  // namespace game
