// The display network, simulated: banners and interstitials.
//
//   network.initialize(appId);
//   auto banner = network.newBanner(unitId, kBannerAdSize, AdPosition::TopLeft);
//   banner->loadAd(AdRequest::Builder().build());
//   banner->show();                       // appears once its ad has come
//   auto interstitial = network.newInterstitial(unitId);
//   interstitial->onAdClosed.subscribe(manager, &Manager::HandleOnAdClosed);
//   interstitial->loadAd(AdRequest::Builder().build());
//   if (interstitial->isLoaded()) interstitial->show();
//
// A load is ready after the configured time, if the network fills it (a deterministic share of
// requests, game/ads/ad_fill.h). An interstitial shows once; it is then no longer loaded. A
// banner or interstitial outliving its network does nothing. With ads switched off nothing
// loads and nothing shows.
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ads/ad_activity.h"
#include "game/ads/ad_fill.h"
#include "game/ads/ad_screen.h"
#include "game/ads/ads_config.h"

namespace game {

inline constexpr AdSize kBannerAdSize{320, 50};
enum class AdPosition { TopLeft };

// What the network is asked for; the game asks with no keywords, test devices or extras.
class AdRequest {
 public:
  class Builder {
   public:
    AdRequest build() const { return AdRequest(); }
  };

 private:
  AdRequest() = default;
};

struct AdEventArgs {};

class DisplayNetwork;
class InterstitialAd;

// The closed event of an interstitial: handlers are methods of components, called in the order
// they subscribed; a handler of a component that has died is skipped.
class AdClosedEvent {
 public:
  template <class C>
  using Handler = void (C::*)(InterstitialAd& sender, const AdEventArgs& args);

  template <class C>
  void subscribe(C& owner, Handler<C> method) {
    entries_.push_back(
        {&owner, owner.liveness(), key(method),
         [&owner, method](InterstitialAd& s, const AdEventArgs& a) { (owner.*method)(s, a); }});
  }
  // Removes the most recent entry of that component and method; nothing if there is none.
  template <class C>
  void unsubscribe(C& owner, Handler<C> method) {
    const Key wanted = key(method);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == &owner && it->method == wanted) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  void raise(InterstitialAd& sender, const AdEventArgs& args);
  std::size_t size() const { return entries_.size(); }

 private:
  using Key = std::vector<unsigned char>;
  struct Entry {
    engine::Component* owner;
    std::shared_ptr<engine::Liveness> life;
    Key method;
    std::function<void(InterstitialAd&, const AdEventArgs&)> call;
  };
  template <class M>
  static Key key(M method) {
    Key k(sizeof(method));
    std::memcpy(k.data(), &method, sizeof(method));
    return k;
  }
  std::vector<Entry> entries_;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::weak_ptr<DisplayNetwork> network, engine::Ref<engine::GameObject> image,
             bool validUnit);
  // A banner let go while hidden takes its image with it; one still shown stays up.
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void loadAd(const AdRequest& request);
  void show();
  void hide();
  // Shown and its ad has come.
  bool visible() const;

 private:
  friend class DisplayNetwork;
  void refresh(DisplayNetwork& network);

  std::weak_ptr<DisplayNetwork> network_;
  engine::Ref<engine::GameObject> image_;
  bool validUnit_;
  PendingAd ad_;
  bool shown_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(std::weak_ptr<DisplayNetwork> network, bool validUnit)
      : network_(std::move(network)), validUnit_(validUnit) {}

  AdClosedEvent onAdClosed;

  void loadAd(const AdRequest& request);
  bool isLoaded() const;
  // Shows the loaded ad full screen; does nothing when none is loaded or another ad is up.
  void show();

 private:
  std::weak_ptr<DisplayNetwork> network_;
  bool validUnit_;
  PendingAd ad_;
};

class DisplayNetwork : public std::enable_shared_from_this<DisplayNetwork> {
 public:
  DisplayNetwork(const AdsConfig& config, AdScreen& screen, AdActivity& activity);

  // An identifier in the wrong format is refused, as a real network would: nothing initialises,
  // and ads for a unit in the wrong format are never filled.
  void initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  std::shared_ptr<BannerView> newBanner(const std::string& unitId, AdSize size,
                                        AdPosition position);
  std::shared_ptr<InterstitialAd> newInterstitial(const std::string& unitId);

  // Brings every banner's image in line with its state; run once a frame.
  void refreshBanners();
  bool anyBannerVisible() const;

 private:
  friend class BannerView;
  friend class InterstitialAd;

  AdLoadSettings bannerSettings_, interstitialSettings_;
  FillSchedule bannerFills_, interstitialFills_;
  AdScreen& screen_;
  AdActivity& activity_;
  bool initialized_ = false;
  std::vector<std::weak_ptr<BannerView>> banners_;
  // Shown banners stay up even when nobody holds them any more, as on a real network.
  std::vector<std::shared_ptr<BannerView>> shownBanners_;
};

}  // namespace game
