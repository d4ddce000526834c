// A running engine with the game's types, scenes built from inline JSON pieces (a HUD camera
// with the sound board, sprite buttons, the ad manager), real mouse and touch input aimed at
// objects, and views of what was played, stored, opened and asked of the ad networks.
//
// Sprites ("sound", "Sound", "SoundOff", a few ad pictures) and sounds ("music",
// "button_click") are small files written into a temporary asset root, so the tests need none
// of the game's own art. Ad settings start as quietAds(): banners fill at once, nothing
// full-screen ever fills, so screens can be driven without an ad in the way.
#pragma once
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "engine/audio/simulated_audio_device.h"
#include "game/ads/ads.h"
#include "game/game_types.h"
#include "game_scenes.h"

namespace game::testing {

// Both leave the full-screen cap off, so a test shows what it asks for when it asks.
// Banners fill at once; interstitials, videos, the fallback and the cache never fill.
AdsConfig quietAds();
// Every network fills every request at once; videos play for `videoSeconds`.
AdsConfig generousAds(double videoSeconds = 2.0);

class ScreenTest : public GameTest {
 public:
  // Scene pieces, as JSON objects.
  // "HudCamera" (tagged "HUDCamera"): an orthographic camera that shows 9.6 x 6.4 units at the
  // origin, and the sound board with the music and click clips.
  static std::string hudCamera();
  // A touchable sprite button at (x, y) in world units (100 pixels a unit, origin at the
  // screen's centre), tagged "Button".
  static std::string button(const std::string& name, float x, float y,
                            const std::string& extra = "");
  static std::string adManager();
  // {"objects": [pieces...]}
  static std::string sceneOf(const std::vector<std::string>& objects);

 protected:
  void SetUp() override;
  void TearDown() override;
  void registerTypes() override { registerGameTypes(); }

  // Adds every screen's test scene (game_scenes.h) in the game's build order.
  void addGameScenes(scenes::LevelOptions levels = {});
  // Starts the main menu (which registers the ad manager and shows the banner), then `name`.
  void enterFromMainMenu(const std::string& name);

  // Loads the scene now and runs one frame, so its components have started.
  void start(const std::string& name);
  const std::string& sceneName() { return engine.scene().name(); }
  engine::GameObject& object(const std::string& path);

  // Input aimed at an object's centre. Mouse: press() goes down, release() goes up; each runs
  // one frame. click() presses, releases and runs one more frame, so a scene the release asked
  // for has started. tap() does the same with a finger, as on a phone.
  glm::vec2 pixelOf(const engine::GameObject& target);
  void press(const std::string& path);
  void release();
  void click(const std::string& path);
  void tap(const std::string& path);
  void clickAt(glm::vec2 pixel);

  // Sounds.
  engine::SimulatedAudioDevice& device();
  // How many sounds of that clip started since the test began.
  int starts(const std::string& clip);
  bool playing(const std::string& clip);

  // The ad layer.
  AdNetworks& ads() { return adstest::Instance()->networks(); }
  std::vector<std::string> adRequests();
  // The requests made since `mark` entries had been recorded.
  std::vector<std::string> adRequestsSince(std::size_t mark);
  std::vector<std::string> adShows();
  bool bannerVisible() { return adRequestsForDump()["showing"]["banner"].get<bool>(); }
  // Clicks (taps, on a phone) the button of the full-screen ad that is up.
  void closeAd();

  std::vector<std::string> openedUrls;

 private:
  std::string savedAssetRoot_;
  AdsConfig savedAds_;
};

}  // namespace game::testing
