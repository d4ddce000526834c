// Ad settings: the game's identifiers with the ad networks, the store page the rate-us button
// opens (none: the button is hidden), and how the simulated networks behave (load times, fill
// rates). They live in assets/config/ads.json:
//
//   {"ids": {"DisplayAppID": "ca-app-pub-0000000000000000~0000000000",
//            "DisplayBannerId": "ca-app-pub-0000000000000000/0000000000",
//            "DisplayInterstitialID": "ca-app-pub-0000000000000000/0000000001",
//            "VideoGameId": "0000000"},
//    "storePage": "https://...",
//    "banner": {"loadSeconds": 0.5, "fillRate": 1.0},
//    "interstitial": {"loadSeconds": 2.0, "fillRate": 0.8},
//    "video": {"initSeconds": 1.0, "loadSeconds": 3.0, "fillRate": 0.7, "playSeconds": 5.0},
//    "fallback": {"fillRate": 1.0},
//    "cache": {"loadSeconds": 2.0, "fillRate": 0.9},
//    "fullScreenCap": {"firstAfterSeconds": 120, "betweenSeconds": 120, "duringLevels": false}}
//
// Every key is optional; a key left out keeps its built-in value. A missing or malformed file
// (bad JSON, a wrong type, an identifier in the wrong format, a rate outside 0..1) gives one
// message naming the file and what is wrong, and the built-in placeholder values are used for
// everything. Identifiers are not secrets, but no message ever contains one.
//
//   const AdsConfig& config = adsConfig();  // read on first use, then kept for the run
//   setAdsConfig(custom);                   // tests and tools put their own in place
#pragma once
#include <string>

#include "engine/core/expected.h"

namespace game {

struct AdIdentifiers {
  std::string displayAppId = "ca-app-pub-0000000000000000~0000000000";
  std::string displayBannerId = "ca-app-pub-0000000000000000/0000000000";
  std::string displayInterstitialId = "ca-app-pub-0000000000000000/0000000001";
  std::string videoGameId = "0000000";
};

// A kind of ad that is fetched before it can show.
struct AdLoadSettings {
  double loadSeconds = 1.0;  // from the request to the ad being ready
  double fillRate = 1.0;     // share of requests the network answers with an ad, 0..1
};

struct VideoSettings {
  double initSeconds = 1.0;  // from initialising to being initialised
  AdLoadSettings load{3.0, 0.7};
  double playSeconds = 5.0;  // length of a video ad
};

// The frequency cap on full-screen ads that every network honours, as real networks let a
// publisher set one: nothing full-screen early in a run, a pause between two, none in a level.
struct FullScreenCap {
  double firstAfterSeconds = 120.0;  // from the start of the run
  double betweenSeconds = 120.0;     // from one full-screen ad to the next
  bool duringLevels = false;         // whether one may show while a level is played
};

struct AdsConfig {
  AdIdentifiers ids;
  std::string storePage;  // empty: no store page yet, and no rate-us button
  AdLoadSettings banner{0.5, 1.0};
  AdLoadSettings interstitial{2.0, 0.8};
  VideoSettings video;
  double fallbackFillRate = 1.0;
  AdLoadSettings cache{2.0, 0.9};
  FullScreenCap fullScreenCap;
};

// Reads settings from JSON text; the error names `fileName`, the JSON path and what was
// expected.
engine::Expected<AdsConfig> parseAdsConfig(const std::string& text, const std::string& fileName);

// Reads a settings file; on any trouble logs one message and returns the built-in values.
AdsConfig loadAdsConfig(const std::string& path);

// The settings of the run: assets/config/ads.json, read on first use.
const AdsConfig& adsConfig();
void setAdsConfig(AdsConfig config);

// Format checks of the networks' identifiers.
bool isDisplayAppId(const std::string& id);   // ca-app-pub-<16 digits>~<10 digits>
bool isDisplayUnitId(const std::string& id);  // ca-app-pub-<16 digits>/<10 digits>
bool isVideoGameId(const std::string& id);    // seven digits

}  // namespace game
