/*
 * Appends to the bounded lists and writes them out as JSON.
 */
#include "game/ads/ad_activity.h"

namespace game {

void AdActivity::add(std::deque<std::string>& list, std::size_t& dropped, std::string entry) {
  list.push_back(std::move(entry));
  // Each call adds one entry, so removing one restores the limit.
  if (list.size() > kMaxEntries) {
    list.pop_front();
    ++dropped;
  }
}

nlohmann::json AdActivity::toJson() const {
  nlohmann::json out = {{"requests", requests_}, {"shown", shows_}};
  if (requestsDropped_ > 0) out["requestsDropped"] = requestsDropped_;
  if (showsDropped_ > 0) out["shownDropped"] = showsDropped_;
  return out;
}

}  // namespace game
