// The device's languages as locale names, the most wanted first: the browser's
// navigator.languages on the web (["de-AT", "de", "en"]), the first of LC_ALL, LC_MESSAGES and
// LANG that is set on the desktop (["de_DE.UTF-8"]); empty when unknown.
#pragma once
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> deviceLocales();

}  // namespace engine
