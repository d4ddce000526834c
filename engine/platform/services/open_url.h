// Opening a web address in the player's browser (the rate-us button's store page).
//
//   openUrl("https://example.com/app");   // true when the browser was asked to open it
//
// Only absolute http:// and https:// addresses with a host are opened; anything else
// (javascript:, file:, spaces, control characters) is refused with a log message and false.
// The desktop starts xdg-open directly, without a shell, so nothing in the address is ever
// interpreted; the web page calls window.open in a new tab with no opener. Tests replace the
// launcher with setUrlLauncher() to see what would be opened without starting a browser.
#pragma once
#include <functional>
#include <string>

namespace engine {

bool isOpenableUrl(const std::string& url);

// Checks the address and hands it to the launcher; false when refused or the launch failed.
bool openUrl(const std::string& url);

// Receives an address that passed the check; returns whether it was launched.
using UrlLauncher = std::function<bool(const std::string& url)>;
// Replaces the launcher; an empty function restores the platform's own.
void setUrlLauncher(UrlLauncher launcher);
// The platform's own launcher: xdg-open natively (failures are logged), window.open on the web.
bool launchInBrowser(const std::string& url);

}  // namespace engine
