/*
 * Simulates banners and interstitials whose loading is just a start time, a duration and an
 * outcome drawn when loadAd is called; readiness is worked out from the clock when asked. Ads hold
 * their network weakly and do nothing once it is gone, while the network holds shown banners
 * strongly. refreshBanners has to run regularly, because a banner's image appears only at a
 * refresh after its load has finished.
 */
#include "game/ads/display_network.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "game/ads/ads_switch.h"

namespace game {
namespace {
double now() {
  return engine::time().now;
}
}  // namespace

void AdClosedEvent::raise(InterstitialAd& sender, const AdEventArgs& args) {
  // A copy: handlers unsubscribe themselves while the event runs.
  const std::vector<Entry> entries = entries_;
  for (const Entry& e : entries) {
    // Tested just before each call, because an earlier handler may have ended the life of a later
    // one's owner.
    if (!e.life->alive) continue;
    engine::callGuarded(*e.owner, "its interstitial closed handler", [&] { e.call(sender, args); });
  }
}

BannerView::BannerView(std::weak_ptr<DisplayNetwork> network, engine::Ref<engine::GameObject> image,
                       bool validUnit)
    : network_(std::move(network)), image_(std::move(image)), validUnit_(validUnit) {}

// A shown banner is kept alive by the network's shownBanners_, so shown_ is still true here only
// when that list itself goes away; the image is then left alone.
BannerView::~BannerView() {
  if (shown_) return;
  if (engine::GameObject* image = image_.tryGet()) image->scene().destroy(*image);
}

void BannerView::loadAd(const AdRequest&) {
  auto network = network_.lock();
  if (!network || !adsEnabled()) return;
  // next() stands before validUnit_ on purpose of order: swapped, a bad unit id would skip the
  // draw and shift the outcome of every later request.
  const bool filled = network->bannerFills_.next() && validUnit_;
  ad_.start(now(), network->bannerSettings_.loadSeconds, filled);
}

void BannerView::show() {
  auto network = network_.lock();
  if (!network || !adsEnabled() || shown_) return;
  shown_ = true;
  // Keeps the banner up after its caller lets go of it. The shown_ test above prevents a second
  // entry.
  network->shownBanners_.push_back(shared_from_this());
  refresh(*network);
}

// Works with ads switched off too, unlike show().
void BannerView::hide() {
  auto network = network_.lock();
  if (!network || !shown_) return;
  shown_ = false;
  auto& shown = network->shownBanners_;
  shown.erase(std::remove(shown.begin(), shown.end(), shared_from_this()), shown.end());
  refresh(*network);
}

bool BannerView::visible() const {
  return shown_ && adsEnabled() && ad_.ready(now());
}

void BannerView::refresh(DisplayNetwork& network) {
  engine::GameObject* image = image_.tryGet();
  if (!image) return;
  const bool on = visible();
  // Must run before setActive: comparing with the image's old state records one showing per
  // appearance, not one per refresh.
  if (on && !image->activeSelf()) network.activity_.showed("banner");
  image->setActive(on);
}

void InterstitialAd::loadAd(const AdRequest&) {
  auto network = network_.lock();
  if (!network || !adsEnabled()) return;
  const bool filled = network->interstitialFills_.next() && validUnit_;
  ad_.start(now(), network->interstitialSettings_.loadSeconds, filled);
}

bool InterstitialAd::isLoaded() const {
  return adsEnabled() && ad_.ready(now());
}

void InterstitialAd::show() {
  auto network = network_.lock();
  if (!network || !isLoaded()) return;
  FullScreenAd ad;
  ad.kind = "interstitial";
  ad.art = "ad_interstitial";
  // Holding self keeps the interstitial alive until its ad ends, even if the manager has replaced
  // it by then.
  ad.ended = [self = shared_from_this()](AdEnding) {
    self->onAdClosed.raise(*self, AdEventArgs{});
  };
  // When another ad is up, the loaded one is kept and can be shown later.
  if (!network->screen_.show(std::move(ad), now())) return;
  ad_.clear();
  network->activity_.showed("interstitial");
}

DisplayNetwork::DisplayNetwork(const AdsConfig& config, AdScreen& screen, AdActivity& activity)
    : bannerSettings_(config.banner),
      interstitialSettings_(config.interstitial),
      bannerFills_(config.banner.fillRate),
      interstitialFills_(config.interstitial.fillRate),
      screen_(screen),
      activity_(activity) {}

void DisplayNetwork::initialize(const std::string& appId) {
  if (!adsEnabled()) return;
  if (isDisplayAppId(appId)) initialized_ = true;
}

std::shared_ptr<BannerView> DisplayNetwork::newBanner(const std::string& unitId, AdSize size,
                                                      AdPosition) {
  // Off, the banner is an empty shell: no image, nothing to show.
  auto image = adsEnabled() ? screen_.addBanner(size) : engine::Ref<engine::GameObject>();
  // weak_from_this() is empty unless a shared_ptr owns the network, and the banner would then do
  // nothing.
  auto banner = std::make_shared<BannerView>(weak_from_this(), image, isDisplayUnitId(unitId));
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> DisplayNetwork::newInterstitial(const std::string& unitId) {
  return std::make_shared<InterstitialAd>(weak_from_this(), isDisplayUnitId(unitId));
}

void DisplayNetwork::refreshBanners() {
  banners_.erase(
      std::remove_if(banners_.begin(), banners_.end(), [](const auto& b) { return b.expired(); }),
      banners_.end());
  for (const auto& weak : banners_) {
    if (auto banner = weak.lock()) banner->refresh(*this);
  }
}

bool DisplayNetwork::anyBannerVisible() const {
  return std::any_of(banners_.begin(), banners_.end(), [](const auto& weak) {
    auto banner = weak.lock();
    return banner && banner->visible();
  });
}

}  // namespace game
