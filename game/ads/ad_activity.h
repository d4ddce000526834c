// AdActivity: the record of what the ad manager was asked to do and what the simulated
// networks put on the screen, oldest first, for scenario tests and state dumps.
//
//   activity.request("Show_Display_InterstitialAd");
//   activity.showed("fallback");
//   activity.requests();  // {"Show_Display_InterstitialAd", "Show_fallbackAd", ...}
//
// Each show is also kept as an impression: what, when (seconds of the run) and over which
// scene, so a run's dump tells how often, and where, the player saw an ad.
//
// Each list keeps its newest kMaxEntries entries and counts the ones it let go, so a long run
// cannot grow it without bound.
#pragma once
#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class AdActivity {
 public:
  static constexpr std::size_t kMaxEntries = 1000;

  // A manager operation, by its name.
  void request(std::string operation) { add(requests_, requestsDropped_, std::move(operation)); }
  // What went on the screen: "banner", "interstitial", "video", "rewardedVideo", "fallback",
  // "cache". Stamped with the time and the scene.
  void showed(std::string what);

  const std::deque<std::string>& requests() const { return requests_; }
  const std::deque<std::string>& shows() const { return shows_; }

  // {"requests": [...], "shown": [...],
  //  "impressions": [{"ad": "fallback", "at": 130.5, "scene": "ModeSelection"}, ...]}
  // plus the counts let go, when any were.
  nlohmann::json toJson() const;

 private:
  template <class T>
  static void add(std::deque<T>& list, std::size_t& dropped, T entry);

  std::deque<std::string> requests_, shows_;
  std::deque<nlohmann::json> impressions_;  // beside shows_, let go with them
  std::size_t requestsDropped_ = 0, showsDropped_ = 0;
};

}  // namespace game
