/*
 * Turns the ad settings JSON into an AdsConfig, all or nothing. parseAdsConfig lets Reader
 * overwrite the defaults of a fresh AdsConfig, and the first problem discards that object and
 * becomes an error naming the JSON path. loadAdsConfig turns an error into one logged warning and
 * the built-in values. The settings of the run sit in one shared slot, filled by setAdsConfig or,
 * if still empty, by the first call of adsConfig.
 */
#include "game/ads/ads_config.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/services/open_url.h"

namespace game {
namespace {

using nlohmann::json;

// A problem found while reading the file: where (JSON path) and what was expected.
struct Problem {
  std::string path;
  std::string expected;
};

// The length test comes first, so the loop cannot index past the end of text. The cast is needed
// because isdigit is undefined for negative char values.
bool digits(const std::string& text, std::size_t from, std::size_t count) {
  if (text.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// No page (the game is not in a store yet) hides the rate-us button.
bool storePage(const std::string& url) {
  return url.empty() || engine::isOpenableUrl(url);
}

// The length must match exactly: 11 characters of prefix, 16 digits, a separator and 10 digits
// make 38, which puts the separator at index 27 and the last digits from index 28. The length is
// tested first, so the indexing after it stays in range.
bool displayId(const std::string& id, char separator) {
  static const std::string prefix = "ca-app-pub-";
  return id.size() == prefix.size() + 16 + 1 + 10 && id.compare(0, prefix.size(), prefix) == 0 &&
         digits(id, prefix.size(), 16) && id[prefix.size() + 16] == separator &&
         digits(id, prefix.size() + 17, 10);
}

// Reads the members of one JSON object into settings, stopping at the first problem.
class Reader {
 public:
  explicit Reader(const json& root) : root_(root) {}

  // An empty result means success. When a problem comes back, out may already hold some of the new
  // values, so the caller has to drop it, as parseAdsConfig does.
  std::optional<Problem> read(AdsConfig& out) {
    if (!root_.is_object()) return Problem{"(top level)", "an object"};
    if (auto p = readIds(out.ids)) return p;
    if (auto p = readText("/storePage", root_, "storePage", storePage,
                          "an http:// or https:// address, or nothing", out.storePage)) {
      return p;
    }
    if (auto p = readLoad("/banner", out.banner)) return p;
    if (auto p = readLoad("/interstitial", out.interstitial)) return p;
    if (auto p = readVideo(out.video)) return p;
    if (auto p = section("/fallback", [&](const json& s) {
          return readRate("/fallback", s, out.fallbackFillRate);
        })) {
      return p;
    }
    if (auto p = readLoad("/cache", out.cache)) return p;
    return readCap(out.fullScreenCap);
  }

 private:
  template <class Body>
  std::optional<Problem> section(const std::string& path, Body body) {
    // Cutting the leading slash turns "/video" into the key "video", so this works for sections
    // directly under the root only.
    const std::string key = path.substr(1);
    // The const operator[] of nlohmann::json must not be given a missing key, so contains has to
    // come first here and in the readers below.
    if (!root_.contains(key)) return std::nullopt;
    const json& s = root_[key];
    if (!s.is_object()) return Problem{path, "an object"};
    return body(s);
  }

  std::optional<Problem> readIds(AdIdentifiers& ids) {
    return section("/ids", [&](const json& s) -> std::optional<Problem> {
      if (auto p = readText("/ids/DisplayAppID", s, "DisplayAppID", isDisplayAppId,
                            "a display application id (ca-app-pub-<16 digits>~<10 digits>)",
                            ids.displayAppId)) {
        return p;
      }
      if (auto p = readText("/ids/DisplayBannerId", s, "DisplayBannerId", isDisplayUnitId,
                            "a display ad unit id (ca-app-pub-<16 digits>/<10 digits>)",
                            ids.displayBannerId)) {
        return p;
      }
      if (auto p =
              readText("/ids/DisplayInterstitialID", s, "DisplayInterstitialID", isDisplayUnitId,
                       "a display ad unit id (ca-app-pub-<16 digits>/<10 digits>)",
                       ids.displayInterstitialId)) {
        return p;
      }
      return readText("/ids/VideoGameId", s, "VideoGameId", isVideoGameId,
                      "a video game id of seven digits", ids.videoGameId);
    });
  }

  std::optional<Problem> readLoad(const std::string& path, AdLoadSettings& out) {
    return section(path, [&](const json& s) { return readLoadIn(path, s, out); });
  }

  std::optional<Problem> readVideo(VideoSettings& out) {
    return section("/video", [&](const json& s) -> std::optional<Problem> {
      if (auto p = readSeconds("/video/initSeconds", s, "initSeconds", out.initSeconds)) return p;
      if (auto p = readSeconds("/video/playSeconds", s, "playSeconds", out.playSeconds)) return p;
      // Load time and fill rate stand directly in the video object, beside initSeconds and
      // playSeconds, although they land in the nested load member.
      return readLoadIn("/video", s, out.load);
    });
  }

  std::optional<Problem> readCap(FullScreenCap& out) {
    return section("/fullScreenCap", [&](const json& s) -> std::optional<Problem> {
      if (auto p = readSeconds("/fullScreenCap/firstAfterSeconds", s, "firstAfterSeconds",
                               out.firstAfterSeconds)) {
        return p;
      }
      if (auto p = readSeconds("/fullScreenCap/betweenSeconds", s, "betweenSeconds",
                               out.betweenSeconds)) {
        return p;
      }
      if (!s.contains("duringLevels")) return std::nullopt;
      // Only a JSON true or false passes; 0 or "false" is refused.
      if (!s["duringLevels"].is_boolean())
        return Problem{"/fullScreenCap/duringLevels", "true or false"};
      out.duringLevels = s["duringLevels"].get<bool>();
      return std::nullopt;
    });
  }

  static std::optional<Problem> readLoadIn(const std::string& path, const json& s,
                                           AdLoadSettings& out) {
    if (auto p = readSeconds(path + "/loadSeconds", s, "loadSeconds", out.loadSeconds)) return p;
    return readRate(path, s, out.fillRate);
  }

  static std::optional<Problem> readSeconds(const std::string& path, const json& s, const char* key,
                                            double& out) {
    if (!s.contains(key)) return std::nullopt;
    const json& v = s[key];
    // The type test must precede get, which throws on a string, for example. 0 is accepted and
    // -0.5 is refused.
    if (!v.is_number() || v.get<double>() < 0.0) return Problem{path, "seconds, 0 or more"};
    out = v.get<double>();
    return std::nullopt;
  }

  static std::optional<Problem> readRate(const std::string& path, const json& s, double& out) {
    if (!s.contains("fillRate")) return std::nullopt;
    const json& v = s["fillRate"];
    // Both ends are allowed: 0 and 1 pass, 1.01 does not.
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
      return Problem{path + "/fillRate", "a rate from 0 to 1"};
    }
    out = v.get<double>();
    return std::nullopt;
  }

  // The value itself is never put in the message: identifiers stay out of the log.
  static std::optional<Problem> readText(const std::string& path, const json& s, const char* key,
                                         bool (*valid)(const std::string&), const char* expected,
                                         std::string& out) {
    if (!s.contains(key)) return std::nullopt;
    const json& v = s[key];
    if (!v.is_string() || !valid(v.get<std::string>())) return Problem{path, expected};
    out = v.get<std::string>();
    return std::nullopt;
  }

  // A reference, not a copy, so the parsed document must outlive the Reader; in parseAdsConfig
  // root lives until the function returns.
  const json& root_;
};

// Being local to the function, the slot is built on the first call, so code running during static
// initialisation can use it too. Empty means that nothing has been loaded or set yet.
std::optional<AdsConfig>& current() {
  static std::optional<AdsConfig> config;
  return config;
}

}  // namespace

bool isDisplayAppId(const std::string& id) {
  return displayId(id, '~');
}

bool isDisplayUnitId(const std::string& id) {
  return displayId(id, '/');
}

bool isVideoGameId(const std::string& id) {
  return id.size() == 7 && digits(id, 0, 7);
}

engine::Expected<AdsConfig> parseAdsConfig(const std::string& text, const std::string& fileName) {
  // The reader's message never quotes the text, so no identifier reaches the log.
  auto root = engine::parseJsonText(text);
  if (!root) return engine::Error{fileName + ": not valid JSON (" + root.error() + ")"};
  AdsConfig config;
  if (auto problem = Reader(*root).read(config)) {
    return engine::Error{fileName + ": " + problem->path + ": expected " + problem->expected};
  }
  return config;
}

AdsConfig loadAdsConfig(const std::string& path) {
  const auto text = engine::readTextFile(path);
  if (!text) {
    engine::logWarning(text.error() + "; using the built-in ad settings");
    return {};
  }
  auto config = parseAdsConfig(*text, path);
  if (!config) {
    engine::logWarning(config.error() + "; using the built-in ad settings");
    return {};
  }
  return *config;
}

// The reference points into the shared slot, so a later setAdsConfig changes what its holders see.
// A failed load fills the slot with the built-in values too, so the file is not tried again and
// the warning is not repeated.
const AdsConfig& adsConfig() {
  auto& config = current();
  if (!config) config = loadAdsConfig(engine::assetPath("config/ads.json"));
  return *config;
}

void setAdsConfig(AdsConfig config) {
  current() = std::move(config);
}

}  // namespace game
