/*
 * Implements the fixture that lets screen tests run the real game types without the game's art or
 * live ad networks. Setting up swaps in a temporary asset root, quiet ad settings and a launcher
 * that records addresses, and tearing down puts the shared settings back for the next test. Scenes
 * are assembled as JSON text and registered by name, after which input helpers turn an object's
 * position into a pixel and send mouse or touch events, running frames so the engine can react.
 * The remaining helpers read the results back from the simulated audio device and the ad activity
 * log.
 */
#include "screen_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/platform/services/open_url.h"
#include "engine/render/image.h"
#include "engine/render/scene_components.h"

#include "../silent_wav.h"

namespace game::testing {
namespace {

// Writes a 2 x 2 picture: 4 pixels of 4 channels make the 16 bytes, all set to 200. The buffer's
// length must match width x height x 4 if the size is changed.
void writePicture(const std::filesystem::path& path) {
  engine::Image image;
  image.width = image.height = 2;
  image.rgba.assign(16, 200);
  engine::writePng(image, path.string());
}

// One root per process (test processes run side by side). "ad_fallback_card" is left out on
// purpose: a missing picture must not stop its ad.
const std::string& testAssetRoot() {
  // The function-local static runs the lambda on the first call and keeps the path, so the files
  // are written once however many tests ask for the root.
  static const std::string root = [] {
    // The process id keeps test processes that run at the same time from writing into each other's
    // directories.
    const auto dir =
        std::filesystem::temp_directory_path() / ("hr_game_screens_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    std::filesystem::create_directories(dir / "screen_sounds");
    for (const char* sprite : {"sound", "Sound", "SoundOff", "button", "ad_banner_320x50",
                               "ad_interstitial", "ad_video_frames", "ad_cache_card", "ad_close"}) {
      writePicture(dir / "sprites" / (std::string(sprite) + ".png"));
    }
    for (const char* clip : {"music", "button_click"}) {
      writeSilentWav(dir / "screen_sounds" / (std::string(clip) + ".wav"), 1.0);
    }
    return dir.string();
  }();
  return root;
}

// Copies the entries, so a list a test holds does not change when later requests are recorded.
std::vector<std::string> listOf(const std::deque<std::string>& entries) {
  return {entries.begin(), entries.end()};
}

}  // namespace

// The pairs for the networks differ in their second number: 1.0 for the banner, which fills, and
// 0.0 for those that must not.
AdsConfig quietAds() {
  AdsConfig config;
  config.banner = {0.0, 1.0};
  config.interstitial = {0.0, 0.0};
  config.video.initSeconds = 0.0;
  config.video.load = {0.0, 0.0};
  config.fallbackFillRate = 0.0;
  config.cache = {0.0, 0.0};
  config.fullScreenCap = {0.0, 0.0, true};
  config.storePage = "https://example.com/horse-riding";
  return config;
}

// Differs from quietAds() in the second number of each network's pair, in the fallback's rate, now
// 1.0, and in the length of a video, which the caller picks.
AdsConfig generousAds(double videoSeconds) {
  AdsConfig config;
  config.banner = {0.0, 1.0};
  config.interstitial = {0.0, 1.0};
  config.video.initSeconds = 0.0;
  config.video.load = {0.0, 1.0};
  config.video.playSeconds = videoSeconds;
  config.fallbackFillRate = 1.0;
  config.cache = {0.0, 1.0};
  config.fullScreenCap = {0.0, 0.0, true};
  config.storePage = "https://example.com/horse-riding";
  return config;
}

void ScreenTest::SetUp() {
  GameTest::SetUp();
  // The old root and ad settings must be saved before they are replaced, or tearing down would
  // restore the test's own values.
  savedAssetRoot_ = engine::assetRoot();
  engine::setAssetRoot(testAssetRoot());
  savedAds_ = adsConfig();
  setAdsConfig(quietAds());
  setAdsEnabled(true);
  // Records the address instead of opening a browser, and returns true to report success. The
  // lambda holds a pointer to this fixture, so TearDown() has to remove it before the fixture is
  // destroyed.
  engine::setUrlLauncher([this](const std::string& url) {
    openedUrls.push_back(url);
    return true;
  });
}

// Undoes SetUp() before the base class takes down its part, so no test leaves its launcher, ad
// settings or asset root behind.
void ScreenTest::TearDown() {
  engine::setUrlLauncher({});
  setAdsEnabled(true);
  setAdsConfig(savedAds_);
  engine::setAssetRoot(savedAssetRoot_);
  GameTest::TearDown();
}

// The orthographic size is half the visible height, so 3.2 gives the 6.4 units that button
// positions count on. pixelOf() looks the camera up by the name given here.
std::string ScreenTest::hudCamera() {
  return R"({"name": "HudCamera", "tag": "HUDCamera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "orthographic": true, "orthographicSize": 3.2},
      {"type": "AudioScript", "bgMusic": "screen_sounds/music",
       "buttonClick": "screen_sounds/button_click"}]})";
}

// The text in extra goes straight after the position, so it must be empty or start with a comma
// and hold further JSON members. The name is inserted without escaping and must not contain quotes
// or backslashes.
std::string ScreenTest::button(const std::string& name, float x, float y,
                               const std::string& extra) {
  return R"({"name": ")" + name + R"(", "tag": "Button", "position": [)" + std::to_string(x) +
         ", " + std::to_string(y) + R"(, 0])" + extra + R"(, "components": [
      {"type": "SpriteRenderer", "sprite": "button"}, {"type": "BoxCollider"},
      {"type": "DialogButton", "MultiresPosition": false, "MultiresScale": false}]})";
}

std::string ScreenTest::adManager() {
  return R"({"name": "Ads", "components": [{"type": "adstest"}]})";
}

std::string ScreenTest::sceneOf(const std::vector<std::string>& objects) {
  std::string text = R"({"objects": [)";
  // The separator goes in front of each piece except the first, so an empty list still gives valid
  // JSON with an empty array.
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ", " : "") + objects[i];
  return text + "]}";
}

void ScreenTest::addGameScenes(scenes::LevelOptions levels) {
  for (const std::string& name : scenes::buildOrder()) {
    if (name == "Loading") {
      addScene(name, scenes::loading());
    } else if (name == "MainMenuScene") {
      addScene(name, scenes::mainMenu());
    } else if (name == "HorseSelection") {
      addScene(name, scenes::horseSelection());
    } else if (name == "ModeSelection") {
      addScene(name, scenes::modeSelection());
    } else if (name == "LevelSelection") {
      addScene(name, scenes::levelSelection());
    } else {
      // Any name not matched above becomes a level scene, all built with the same options. A new
      // screen in the build order needs its own branch, or it is tested as a level.
      addScene(name, scenes::level(levels));
    }
  }
}

void ScreenTest::enterFromMainMenu(const std::string& name) {
  start("MainMenuScene");
  start(name);
}

void ScreenTest::start(const std::string& name) {
  // A failed ASSERT in a helper returns from the helper alone: the frame below is skipped, but the
  // calling test carries on.
  ASSERT_TRUE(engine.loadSceneNow(name)) << lastError;
  frames(1);
}

// Throws when the path is not found, so a mistyped path fails the test with the path and scene in
// the message instead of dereferencing null.
engine::GameObject& ScreenTest::object(const std::string& path) {
  engine::GameObject* found = engine.scene().findPath(path);
  if (!found) throw std::runtime_error("no object '" + path + "' in " + engine.scene().name());
  return *found;
}

// Needs a scene with an object called "HudCamera"; the depth of the projected point is dropped.
glm::vec2 ScreenTest::pixelOf(const engine::GameObject& target) {
  const auto camera = engine.scene().find("HudCamera")->getComponent<engine::Camera>();
  const engine::Vec3 p = camera->worldToScreenPoint(target.transform().position());
  return {p.x, p.y};
}

void ScreenTest::press(const std::string& path) {
  // The pointer is moved first, so that the button goes down over the object in the same frame.
  engine.input().mouseMove(pixelOf(object(path)));
  engine.input().mouseButton(true);
  frames(1);
}

void ScreenTest::release() {
  // The button goes up wherever the pointer was last moved, which after press() is the centre of
  // that object.
  engine.input().mouseButton(false);
  frames(1);
}

void ScreenTest::click(const std::string& path) {
  press(path);
  release();
  frames(1);
}

void ScreenTest::tap(const std::string& path) {
  // Worked out once, so the finger lifts where it came down even if the object moves or its scene
  // changes in between.
  const glm::vec2 pixel = pixelOf(object(path));
  engine.input().touchEvent(engine::RawTouch::Down, 0, pixel);
  frames(1);
  engine.input().touchEvent(engine::RawTouch::Up, 0, pixel);
  // The first frame handles the lifted finger; the second lets a scene asked for by it start.
  frames(2);
}

// Unlike click(), runs no extra frame after the release.
void ScreenTest::clickAt(glm::vec2 pixel) {
  engine.input().mouseMove(pixel);
  engine.input().mouseButton(true);
  frames(1);
  engine.input().mouseButton(false);
  frames(1);
}

engine::SimulatedAudioDevice& ScreenTest::device() {
  // Casting to a reference throws std::bad_cast if the engine runs on another kind of audio
  // device.
  return dynamic_cast<engine::SimulatedAudioDevice&>(audio.device());
}

// Counts sounds that have started, including those that have since ended; playing() looks at the
// present moment only.
int ScreenTest::starts(const std::string& clip) {
  const auto& sounds = device().startedSounds();
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s.clip == clip; }));
}

bool ScreenTest::playing(const std::string& clip) {
  const auto now = device().playing();
  return std::any_of(now.begin(), now.end(), [&](const auto& s) { return s.clip == clip; });
}

std::vector<std::string> ScreenTest::adRequests() {
  return listOf(ads().activity().requests());
}

std::vector<std::string> ScreenTest::adRequestsSince(std::size_t mark) {
  const auto all = adRequests();
  // The mark is capped at the list's size, so one that is too large gives an empty list. With 6
  // requests and a mark of 4, the last two are returned.
  return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

std::vector<std::string> ScreenTest::adShows() {
  return listOf(ads().activity().shows());
}

void ScreenTest::closeAd() {
  const auto button = ads().screen().button();
  ASSERT_TRUE(button) << "no full-screen ad is up";
  // The rectangle is given in fractions of the screen, with z and w as width and height. With x =
  // 0.9 and z = 0.1 on a screen 1000 pixels wide, the centre is at (0.9 + 0.05) x 1000 = 950.
  const engine::Vec4 r = button->getComponent<engine::ScreenImage>()->screenRect();
  const engine::Screen& s = engine.screen();
  const glm::vec2 centre{(r.x + r.z / 2) * static_cast<float>(s.width),
                         (r.y + r.w / 2) * static_cast<float>(s.height)};
  // Uses the kind of input that belongs to the platform set by the test: a finger on Android, the
  // mouse elsewhere.
  if (engine.platform() == engine::PlatformKind::Android) {
    engine.input().touchEvent(engine::RawTouch::Down, 0, centre);
    frames(1);
    engine.input().touchEvent(engine::RawTouch::Up, 0, centre);
    frames(1);
  } else {
    clickAt(centre);
  }
}

}  // namespace game::testing
