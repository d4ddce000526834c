/*
 * Simulates a video network whose two placements share one fill schedule. initialize starts a
 * fetch for both, show plays a ready one on the ad screen, and the end of playback fetches that
 * placement's next video before the caller hears the result.
 */
#include "game/ads/video_network.h"

#include "engine/core/services.h"
#include "game/ads/ads_switch.h"

namespace game {
namespace {

double now() {
  return engine::time().now;
}

void report(const std::function<void(ShowResult)>& callback, ShowResult result) {
  if (callback) runAdCallback("rewarded video result", [&] { callback(result); });
}

}  // namespace

VideoNetwork::VideoNetwork(const VideoSettings& settings, AdScreen& screen, AdActivity& activity)
    : settings_(settings), screen_(screen), activity_(activity), fills_(settings.load.fillRate) {}

void VideoNetwork::initialize(const std::string& gameId, bool testMode) {
  if (!adsEnabled() || initializing_ || !isVideoGameId(gameId)) return;
  initializing_ = true;
  testMode_ = testMode;
  initializedAt_ = now() + settings_.initSeconds;
  // Loading is timed from the end of initialisation, so with initSeconds at 1 it starts one second
  // after this call.
  fetch(default_, initializedAt_);
  fetch(rewarded_, initializedAt_);
}

bool VideoNetwork::isInitialized() const {
  // Answering true with ads off lets a routine waiting for initialisation finish; ready tests the
  // switch itself.
  if (!adsEnabled()) return true;
  return initializing_ && now() >= initializedAt_;
}

void VideoNetwork::fetch(Placement& placement, double from) {
  // next() stands first so that the schedule advances in test mode too; swapped, || would skip it.
  const bool filled = fills_.next() || testMode_;
  placement.video.start(from, settings_.load.loadSeconds, filled);
}

bool VideoNetwork::ready(const Placement& placement) const {
  return adsEnabled() && isInitialized() && placement.video.ready(now());
}

bool VideoNetwork::isReady() const {
  return ready(default_);
}

VideoNetwork::Placement* VideoNetwork::placement(const std::string& id) {
  if (id == default_.id) return &default_;
  if (id == rewarded_.id) return &rewarded_;
  return nullptr;
}

bool VideoNetwork::play(Placement& placement, std::function<void(ShowResult)> result) {
  FullScreenAd ad;
  ad.kind = placement.kind;
  ad.art = "ad_video_frames";
  ad.frames = kVideoArtFrames;
  ad.playSeconds = settings_.playSeconds;
  // Holds this and placement by reference, so both must still exist when the ad ends.
  ad.ended = [this, &placement, result = std::move(result)](AdEnding how) {
    fetch(placement, now());
    report(result, how == AdEnding::Finished ? ShowResult::Finished : ShowResult::Skipped);
  };
  // Clearing comes after this test, so a refused video stays loaded for another attempt.
  if (!screen_.show(std::move(ad), now())) return false;
  placement.video.clear();
  activity_.showed(placement.kind);
  return true;
}

void VideoNetwork::show() {
  if (ready(default_)) play(default_, {});
}

void VideoNetwork::show(const std::string& placementId, const ShowOptions& options) {
  Placement* p = placement(placementId);
  if (!p || !ready(*p) || !play(*p, options.resultCallback)) {
    report(options.resultCallback, ShowResult::Failed);
  }
}

}  // namespace game
