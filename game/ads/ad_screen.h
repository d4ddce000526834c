// AdScreen: what the simulated ad networks put on the screen, and the input of a full-screen ad.
//
// Everything is drawn with ScreenImage objects created under the ad manager's object, which
// survives scene loads, so ads stay up while scenes change underneath. Banners are small images
// at a corner; a full-screen ad (interstitial, video, a network's own card) covers the game with
// a close (or skip) button at the top right and, for a video, a progress bar along the bottom.
// Pictures keep their shape: a full-screen one fills as much of the screen as it can, with
// black bars on the other sides; a card does the same inside its box. A video shows one frame
// of its strip at a time.
//
//   FullScreenAd ad;
//   ad.kind = "interstitial";
//   ad.art = "ad_interstitial";
//   ad.ended = [](AdEnding how) { ... };
//   screen.show(std::move(ad), engine::time().now);
//
// Only one full-screen ad shows at a time; show() refuses another while one is up, and any
// the frequency cap (AdsConfig::fullScreenCap) holds back. While one
// shows, frame() (run right after the input poll) takes clicks and taps on its button for
// itself and hides the frame's input from the game, as a real ad network covering the game
// would. Art is loaded by name once; a missing picture shows nothing (the loader names the file)
// and the ad still works.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "game/ads/ads_config.h"
#include "game/ads/level_in_play.h"

namespace game {

// How a full-screen ad went away.
enum class AdEnding { Closed, Skipped, Finished };

struct FullScreenAd {
  std::string kind;        // what it is, for the record: "interstitial", "video", ...
  std::string art;         // texture name of its picture
  bool card = false;       // a card in the middle of a dimmed screen, not the whole screen
  double playSeconds = 0;  // more than 0: a video that finishes by itself, with a progress bar
  int frames = 1;          // a strip of equal frames side by side, played once over the video
  std::function<void(AdEnding)> ended;
};

struct AdSize {
  int width;
  int height;
};

class AdScreen {
 public:
  AdScreen(engine::GameObject& host, const FullScreenCap& cap) : host_(host.ref()), cap_(cap) {}

  // Whether the cap lets a full-screen ad up at time `now` (one may still be up).
  bool capAllows(double now) const;

  // A banner image of `size` reference pixels at the top left, hidden until made active.
  engine::Ref<engine::GameObject> addBanner(AdSize size);

  // Puts the ad up at time `now`; false (and nothing changes) when one is already up or the
  // cap holds it back.
  bool show(FullScreenAd ad, double now);
  bool showing() const { return ad_.has_value(); }
  // The kind of the ad that is up; empty when none.
  std::string showingKind() const { return ad_ ? ad_->kind : std::string(); }

  // The frame's step while an ad is up: the button, the video's clock, then the input is hidden.
  void frame(engine::Input& input, double now);
  // Takes the ad down as if the player had closed it (ads were switched off).
  void dismiss();

  // The button of the full-screen ad (tests aim at it); empty while none is up.
  engine::Ref<engine::GameObject> button() const;

 private:
  struct Parts {
    engine::Ref<engine::GameObject> root, backdrop, picture, progress, button;
  };
  void buildParts();
  void layOut(const FullScreenAd& ad);
  void setProgress(double fraction);
  void showFrame(double fraction);
  bool onButton(glm::vec2 pixel) const;
  void takeInput(const engine::Input& input);
  void end(AdEnding how);

  engine::Ref<engine::GameObject> host_;
  FullScreenCap cap_;
  std::optional<double> lastShownAt_;
  std::optional<Parts> parts_;
  std::optional<FullScreenAd> ad_;
  double shownAt_ = 0.0;
  bool mouseArmed_ = false;
  std::optional<int> armedFinger_;
};

// Calls a caller's callback from inside the ad layer; a missing reference in it stops that
// callback alone, with one message, as it would in any component step.
void runAdCallback(const char* what, const std::function<void()>& body);

}  // namespace game
