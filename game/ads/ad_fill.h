// How the simulated networks decide whether and when an ad is there: the same on every run, so
// headless runs and tests can count on "not loaded" and "not ready" happening exactly when the
// settings say.
//
//   FillSchedule fills(0.5);   // fills requests 0, 2, 4, ...: next() is true, false, true, ...
//   PendingAd ad;
//   ad.start(now, 2.0, fills.next());
//   ad.ready(now + 2.0);       // true if that request was filled
#pragma once

namespace game {

// Spreads a fill rate evenly over the requests: request n (from 0) is filled when
// floor(0.5 + (n + 1) * rate) > floor(0.5 + n * rate). A rate of 1 fills every request, 0 none.
class FillSchedule {
 public:
  explicit FillSchedule(double rate) : rate_(rate) {}
  bool next();

 private:
  double rate_;
  long requests_ = 0;
};

// One ad being fetched: ready from its due time on, if the network had one to give.
class PendingAd {
 public:
  void start(double now, double seconds, bool filled) {
    started_ = true;
    filled_ = filled;
    readyAt_ = now + seconds;
  }
  // Forgets the ad (it has been shown, or was never asked for).
  void clear() { started_ = false; }
  bool ready(double now) const { return started_ && filled_ && now >= readyAt_; }
  bool started() const { return started_; }

 private:
  bool started_ = false;
  bool filled_ = false;
  double readyAt_ = 0.0;
};

}  // namespace game
