/*
 * Draws the simulated ads as ScreenImage objects and runs a full-screen ad from show to end.
 * show() checks that no ad is up and that the cap allows one, then builds the objects if needed,
 * lays them out and stores the ad. From then on frame() reads the button, moves a video along and
 * hides the input. The button, a video's end and dismiss() all finish through end(), which hides
 * the objects and calls the ad's callback. The objects stay for the next ad, which lays them out
 * afresh.
 */
#include "game/ads/ad_screen.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/render/scene_components.h"

namespace game {
namespace {

// Images are laid out in pixels of the 960x640 reference screen; ScreenImage scales them with
// the screen's height, so an ad keeps its look (and its density) on every device.
constexpr float kReferenceHeight = 640.0f;
constexpr float kButtonSize = 64.0f;
constexpr float kButtonMargin = 16.0f;
constexpr float kProgressHeight = 10.0f;
// Offsets from the screen's centre: x and y are minus half the width and height, which centres the
// card.
constexpr engine::Vec4 kCardInset{-280.0f, -200.0f, 560.0f, 400.0f};
constexpr engine::Vec4 kProgressColor{1.0f, 0.8f, 0.1f, 1.0f};
// Draw order (ScreenImage z): banners under full-screen ads, both over the game's own images.
constexpr float kBannerZ = 50.0f;
// layOut() stacks the parts upward from here: backdrop +1, picture +2, progress bar +3, button +4.
constexpr float kFullScreenZ = 100.0f;

// Each picture is read once per run, so a missing file is reported once.
std::shared_ptr<const engine::TextureAsset> art(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const engine::TextureAsset>> loaded;
  auto it = loaded.find(name);
  // A null result is stored too, so a failed load is not tried again.
  if (it == loaded.end()) it = loaded.emplace(name, engine::loadTexture(name)).first;
  return it->second;
}

// A missing picture is drawn fully transparent: nothing shows, the image still takes clicks.
void setPicture(engine::ScreenImage& image, const std::string& name) {
  image.texture = art(name);
  image.color = image.texture ? engine::Vec4(1.0f) : engine::Vec4(0.0f);
}

// The screen's width in reference pixels: 1920x1080 gives 640 * 1920 / 1080, about 1138.
float referenceWidth() {
  const engine::Screen& s = engine::screen();
  return kReferenceHeight * static_cast<float>(s.width) / static_cast<float>(s.height);
}

engine::Ref<engine::GameObject> addObject(engine::GameObject& parent, const std::string& name) {
  return parent.scene().createObject(name, &parent.transform()).ref();
}

engine::Ref<engine::GameObject> addImage(engine::GameObject& parent, const std::string& name) {
  auto object = addObject(parent, name);
  object->addComponent<engine::ScreenImage>();
  return object;
}

// Only for objects made by addImage(); the full-screen root has no ScreenImage to dereference.
engine::ScreenImage& imageOf(const engine::Ref<engine::GameObject>& object) {
  return *object->getComponent<engine::ScreenImage>();
}

void place(const engine::Ref<engine::GameObject>& object, engine::Vec3 at, engine::Vec4 inset) {
  object->transform().setPosition(at);
  imageOf(object).pixelInset = inset;
}

// The largest rectangle of the picture's shape inside `box` (x, y, width, height), centred.
engine::Vec4 fitted(engine::Vec4 box, float pictureAspect) {
  // A picture twice as wide as high in a 560x400 box: width is min(560, 800) = 560, height 280,
  // and y moves up by 60 to centre it.
  const float width = std::min(box.z, box.w * pictureAspect);
  const float height = width / pictureAspect;
  return {box.x + (box.z - width) * 0.5f, box.y + (box.w - height) * 0.5f, width, height};
}

}  // namespace

// Only these two exception types are caught; others pass on to the caller.
void runAdCallback(const char* what, const std::function<void()>& body) {
  try {
    body();
  } catch (const engine::MissingReference& e) {
    const std::string message = std::string("ads: the ") + what + " callback stopped: " + e.what();
    engine::logOnce(engine::LogLevel::Warning, message, message);
  } catch (const std::out_of_range& e) {
    const std::string message = std::string("ads: the ") + what + " callback stopped: " + e.what();
    engine::logOnce(engine::LogLevel::Warning, message, message);
  }
}

engine::Ref<engine::GameObject> AdScreen::addBanner(AdSize size) {
  auto banner = addImage(*host_, "AdBanner");
  const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  // Anchored to the top edge, so the inset starts one banner height below it.
  place(banner, {0.0f, 1.0f, kBannerZ}, {0.0f, -h, w, h});
  setPicture(imageOf(banner), "ad_banner_320x50");
  banner->setActive(false);
  return banner;
}

void AdScreen::buildParts() {
  auto root = addObject(*host_, "FullScreenAd");
  parts_ = Parts{root, addImage(*root, "Backdrop"), addImage(*root, "Picture"),
                 addImage(*root, "Progress"), addImage(*root, "Button")};
  imageOf(parts_->progress).color = kProgressColor;
  setPicture(imageOf(parts_->button), "ad_close");
  root->setActive(false);
}

void AdScreen::layOut(const FullScreenAd& ad) {
  const float width = referenceWidth();
  const engine::Vec4 wholeScreen{0.0f, 0.0f, width, kReferenceHeight};
  place(parts_->backdrop, {0.0f, 0.0f, kFullScreenZ + 1}, wholeScreen);
  imageOf(parts_->backdrop).color = {0.0f, 0.0f, 0.0f, ad.card ? 0.7f : 1.0f};
  engine::ScreenImage& picture = imageOf(parts_->picture);
  setPicture(picture, ad.art);
  // At least 1, since it divides the strip's width below.
  const float frames = static_cast<float>(std::max(ad.frames, 1));
  picture.uvRect = {0.0f, 0.0f, 1.0f / frames, 1.0f};
  // Without its picture the ad still takes its whole box.
  const engine::Vec4 box = ad.card ? kCardInset : wholeScreen;
  // The shape of one frame, not of the strip: four frames in a 2048x288 picture give 512 / 288,
  // about 1.78.
  const float aspect = picture.texture ? static_cast<float>(picture.texture->width) / frames /
                                             static_cast<float>(picture.texture->height)
                                       : box.z / box.w;
  if (ad.card) {
    place(parts_->picture, {0.5f, 0.5f, kFullScreenZ + 2}, fitted(box, aspect));
  } else {
    place(parts_->picture, {0.0f, 0.0f, kFullScreenZ + 2}, fitted(box, aspect));
  }
  place(parts_->button, {1.0f, 1.0f, kFullScreenZ + 4},
        {-(kButtonSize + kButtonMargin), -(kButtonSize + kButtonMargin), kButtonSize, kButtonSize});
  parts_->progress->setActive(ad.playSeconds > 0);
  // Starts with no width; setProgress() widens it as the video plays.
  place(parts_->progress, {0.0f, 0.0f, kFullScreenZ + 3}, {0.0f, 0.0f, 0.0f, kProgressHeight});
}

void AdScreen::showFrame(double fraction) {
  engine::ScreenImage& picture = imageOf(parts_->picture);
  const int frames = std::max(ad_->frames, 1);
  // With 4 frames, a fraction of 0.6 gives frame 2, so u starts at 0.5. The clamp keeps a fraction
  // of 1 on the last frame.
  const int frame = std::min(static_cast<int>(fraction * frames), frames - 1);
  picture.uvRect.x = static_cast<float>(frame) / static_cast<float>(frames);
}

void AdScreen::setProgress(double fraction) {
  imageOf(parts_->progress).pixelInset.z = referenceWidth() * static_cast<float>(fraction);
}

// The gap is counted from when the last ad went up, not from when it closed. Before the first ad
// lastShownAt_ is empty, so only the first two limits apply.
bool AdScreen::capAllows(double now) const {
  if (!cap_.duringLevels && LevelInPlay::any()) return false;
  if (now < cap_.firstAfterSeconds) return false;
  return !lastShownAt_ || now - *lastShownAt_ >= cap_.betweenSeconds;
}

bool AdScreen::show(FullScreenAd ad, double now) {
  // A refused ad is dropped without its ended callback being called; the caller learns of it only
  // from the result.
  if (ad_ || !capAllows(now)) return false;
  lastShownAt_ = now;
  // Also rebuilds when the root object no longer exists.
  if (!parts_ || !parts_->root) buildParts();
  layOut(ad);
  parts_->root->setActive(true);
  ad_ = std::move(ad);
  shownAt_ = now;
  // A press begun before the ad came up must not count as a press on its button.
  mouseArmed_ = false;
  armedFinger_.reset();
  return true;
}

engine::Ref<engine::GameObject> AdScreen::button() const {
  return ad_ && parts_ ? parts_->button : engine::Ref<engine::GameObject>();
}

bool AdScreen::onButton(glm::vec2 pixel) const {
  return imageOf(parts_->button).hitTest({pixel.x, pixel.y, 0.0f});
}

// Returns as soon as it has ended the ad, so a mouse click and a touch in the same frame cannot
// end it twice.
void AdScreen::takeInput(const engine::Input& input) {
  // The button acts like any button: pressed on it, released on it.
  const AdEnding byButton = ad_->playSeconds > 0 ? AdEnding::Skipped : AdEnding::Closed;
  const glm::vec3 mouse = input.mousePosition();
  if (input.mouseWentDown()) {
    mouseArmed_ = onButton(mouse);
  } else if (input.mouseWentUp()) {
    // Both halves must be on the button: sliding off before release, or onto it after pressing
    // elsewhere, does nothing.
    const bool hit = mouseArmed_ && onButton(mouse);
    mouseArmed_ = false;
    if (hit) return end(byButton);
  }
  for (const engine::Touch& touch : input.touches()) {
    // The first finger to press the button holds it; others are ignored until that finger lifts or
    // is cancelled.
    if (touch.phase == engine::TouchPhase::Began && !armedFinger_ && onButton(touch.position)) {
      armedFinger_ = touch.fingerId;
    } else if ((touch.phase == engine::TouchPhase::Ended ||
                touch.phase == engine::TouchPhase::Canceled) &&
               armedFinger_ == touch.fingerId) {
      // A cancelled touch disarms the button without pressing it.
      const bool hit = touch.phase == engine::TouchPhase::Ended && onButton(touch.position);
      armedFinger_.reset();
      if (hit) return end(byButton);
    }
  }
}

void AdScreen::frame(engine::Input& input, double now) {
  if (!ad_) return;
  takeInput(input);
  // Checked again because takeInput() may just have ended the ad.
  if (ad_ && ad_->playSeconds > 0) {
    const double elapsed = now - shownAt_;
    if (elapsed >= ad_->playSeconds) {
      end(AdEnding::Finished);
    } else {
      setProgress(elapsed / ad_->playSeconds);
      showFrame(elapsed / ad_->playSeconds);
    }
  }
  // The frame that took the ad down belongs to the ad too: the closing tap is not the game's.
  input.suppressFrame();
}

void AdScreen::dismiss() {
  if (ad_) end(AdEnding::Closed);
}

// Needs an ad to be up. The ad is moved out and all state cleared before the callback runs, so the
// callback already sees showing() as false and may call show() for another ad without this
// function then hiding it.
void AdScreen::end(AdEnding how) {
  FullScreenAd ad = std::move(*ad_);
  ad_.reset();
  if (parts_->root) parts_->root->setActive(false);
  mouseArmed_ = false;
  armedFinger_.reset();
  if (ad.ended) runAdCallback(ad.kind.c_str(), [&] { ad.ended(how); });
}

}  // namespace game
