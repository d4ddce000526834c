// AdNetworks: the four simulated ad networks behind the ad manager, the screen they draw on and
// the record of what they were asked and showed. The registered manager creates one on its own
// object (which survives scene loads) and holds it for the run.
//
// It is a System of the AfterInput phase: right after each input poll it keeps banners in
// line with their loads and lets a full-screen ad take the frame's input (see AdScreen). It
// joins the running engine when created and leaves it when destroyed.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/ads/ad_activity.h"
#include "game/ads/ad_screen.h"
#include "game/ads/ads_config.h"
#include "game/ads/cache_network.h"
#include "game/ads/display_network.h"
#include "game/ads/fallback_network.h"
#include "game/ads/video_network.h"

namespace game {

class AdNetworks final : public engine::System {
 public:
  AdNetworks(engine::GameObject& host, const AdsConfig& config);
  ~AdNetworks() override;
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  DisplayNetwork& display() { return *display_; }
  VideoNetwork& video() { return video_; }
  FallbackNetwork& fallback() { return fallback_; }
  CacheNetwork& cache() { return cache_; }
  AdActivity& activity() { return activity_; }
  AdScreen& screen() { return screen_; }

  void run(engine::Engine& engine) override;

  // The record and what shows now:
  //   {"requests": [...], "shown": [...],
  //    "showing": {"banner": bool, "interstitial": bool, "video": bool, "rewardedVideo": bool,
  //                "fallback": bool, "cache": bool}}
  nlohmann::json dump() const;

 private:
  AdActivity activity_;
  AdScreen screen_;
  std::shared_ptr<DisplayNetwork> display_;
  VideoNetwork video_;
  FallbackNetwork fallback_;
  CacheNetwork cache_;
};

}  // namespace game
