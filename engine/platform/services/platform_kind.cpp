/*
 * Converts between platform kinds and their names, and derives the kind from a browser's user
 * agent.
 */
#include "engine/platform/services/platform_kind.h"

namespace engine {

std::optional<PlatformKind> parsePlatformKind(const std::string& name) {
  // Comparing with platformName keeps the spellings in one place. The match is exact: "android" is
  // found, "Android" gives nullopt.
  for (PlatformKind kind : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Other}) {
    if (name == platformName(kind)) return kind;
  }
  return std::nullopt;
}

const char* platformName(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Android:
      return "android";
    case PlatformKind::IPhone:
      return "iphone";
    case PlatformKind::Other:
      return "other";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "other";
}

PlatformKind platformFromUserAgent(const std::string& userAgent, bool touchScreen) {
  const auto has = [&](const char* word) { return userAgent.find(word) != std::string::npos; };
  if (has("Android")) return PlatformKind::Android;
  if (has("iPhone") || has("iPod") || has("iPad")) return PlatformKind::IPhone;
  if (has("Macintosh") && touchScreen) return PlatformKind::IPhone;  // no Mac has one
  return PlatformKind::Other;
}

}  // namespace engine
