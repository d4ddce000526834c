// Platform kind: which kind of device the game runs on (Android phone, iPhone, anything else),
// for the few choices that depend on it (which store page to open, which ads to ask for).
//
//   parsePlatformKind("android")      // a command-line or config override; nullopt if unknown
//   platformFromUserAgent(userAgent, touchScreen)  // the web page tells from its browser
//   platformName(kind)                // "android", "iphone" or "other", for logs and dumps
#pragma once
#include <optional>
#include <string>

namespace engine {

enum class PlatformKind { Android, IPhone, Other };

std::optional<PlatformKind> parsePlatformKind(const std::string& name);
const char* platformName(PlatformKind kind);
// "Android" means Android; "iPhone", "iPod" and "iPad" mean IPhone; anything else is Other,
// except a "Macintosh" with a touch screen: an iPad's Safari presents itself as a Mac.
PlatformKind platformFromUserAgent(const std::string& userAgent, bool touchScreen);

}  // namespace engine
