// The ads switch: with ads off (kiosks, tests, `--ads off`) no network shows anything and
// every request to them does nothing; the ad manager still records what it was asked.
#pragma once
#include <string_view>

namespace game {

void setAdsEnabled(bool enabled);
bool adsEnabled();

// Reads the value of the `--ads` option, "on" or "off"; false (nothing changes) for any other.
bool setAdsEnabledFromOption(std::string_view value);

}  // namespace game
