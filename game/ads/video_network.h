// The video network, simulated: video ads on a default placement and rewarded videos.
//
//   network.initialize(gameId, /*testMode=*/false);   // initialised after a while
//   if (network.isReady()) network.show();            // the default placement
//   network.show("rewardedVideo", ShowOptions{[](ShowResult r) { ... }});
//
// Initialising takes the configured time (a second call changes nothing); then each placement
// fetches a video, which is there after the load time if the network fills it (test mode
// always fills). A video plays for its length with a progress bar and a skip button; it ends
// finished, or skipped when the player skips it, and the placement fetches its next video.
// A rewarded show reports its result to the options' callback: failed (0) when nothing could be
// shown, skipped (1) or finished (2). With ads switched off the network counts as initialised,
// shows nothing, and every rewarded show fails at once.
#pragma once
#include <functional>
#include <string>

#include "game/ads/ad_activity.h"
#include "game/ads/ad_fill.h"
#include "game/ads/ad_screen.h"
#include "game/ads/ads_config.h"

namespace game {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

inline constexpr const char* kDefaultVideoPlacement = "video";
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";
// Frames side by side in the video's picture, ad_video_frames (drawn by tools/sprites/ads.cpp).
inline constexpr int kVideoArtFrames = 4;

class VideoNetwork {
 public:
  VideoNetwork(const VideoSettings& settings, AdScreen& screen, AdActivity& activity);

  // A game id in the wrong format is refused: the network never initialises.
  void initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const;
  // The default placement has a video to show.
  bool isReady() const;
  // Shows the default placement's video; nothing when it is not ready or another ad is up.
  void show();
  void show(const std::string& placementId, const ShowOptions& options);

 private:
  struct Placement {
    const char* id;
    const char* kind;  // for the record
    PendingAd video;
  };
  Placement* placement(const std::string& id);
  void fetch(Placement& placement, double from);
  bool ready(const Placement& placement) const;
  // Puts the placement's video up; false when another ad is up.
  bool play(Placement& placement, std::function<void(ShowResult)> result);

  VideoSettings settings_;
  AdScreen& screen_;
  AdActivity& activity_;
  FillSchedule fills_;
  bool initializing_ = false;
  bool testMode_ = false;
  double initializedAt_ = 0.0;
  Placement default_{kDefaultVideoPlacement, "video", {}};
  Placement rewarded_{kRewardedVideoPlacement, "rewardedVideo", {}};
};

}  // namespace game
