/*
 * Checks which ad requests get filled at a given rate, and when a requested ad becomes ready. Both
 * are deterministic: one depends on the count of requests, the other on times passed in by the
 * caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ad_fill.h"

namespace game {
namespace {

struct FillCase {
  double rate;
  const char* pattern;  // F filled, - not, for the first requests
};

TEST(FillSchedule, SpreadsTheRateEvenlyAndTheSameEveryTime) {
  // The patterns match rounding the running total: at 0.25 it reaches 0.5, 1.5 and 2.5 on requests
  // 2, 6 and 10, which fill.
  const std::vector<FillCase> cases = {{1.0, "FFFFFFFF"},
                                       {0.0, "--------"},
                                       {0.5, "F-F-F-F-"},
                                       {0.8, "FF-FFFF-FF"},
                                       {0.25, "-F---F---F"}};
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.rate);
    for (int run = 0; run < 2; ++run) {
      FillSchedule fills(c.rate);
      std::string seen;
      for (std::size_t i = 0; c.pattern[i] != '\0'; ++i) seen += fills.next() ? 'F' : '-';
      EXPECT_EQ(seen, c.pattern);
    }
  }
}

TEST(PendingAd, IsReadyFromItsDueTimeOnlyWhenFilled) {
  PendingAd ad;
  EXPECT_FALSE(ad.ready(100.0)) << "never asked for";
  ad.start(10.0, 2.0, true);
  // Asked for at 10 with a 2 second load, it is due at 12, inclusive.
  EXPECT_FALSE(ad.ready(11.9));
  EXPECT_TRUE(ad.ready(12.0));
  ad.clear();
  EXPECT_FALSE(ad.ready(13.0)) << "shown ads are gone";
  ad.start(20.0, 0.0, false);
  EXPECT_FALSE(ad.ready(25.0)) << "an unfilled request never becomes ready";
}

}  // namespace
}  // namespace game
