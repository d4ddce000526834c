/*
 * Keeps the ad record's lists bounded and turns them into JSON. Each show goes into two lists in
 * step, one plain and one stamped with time and scene, so both let go of their oldest entry
 * together.
 */
#include "game/ads/ad_activity.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"

namespace game {

template <class T>
void AdActivity::add(std::deque<T>& list, std::size_t& dropped, T entry) {
  list.push_back(std::move(entry));
  if (list.size() > kMaxEntries) {
    list.pop_front();
    ++dropped;
  }
}

void AdActivity::showed(std::string what) {
  nlohmann::json impression = {
      {"ad", what}, {"at", engine::time().now}, {"scene", engine::scene().name()}};
  // Not kept, because showsDropped_ already counts the same drops.
  std::size_t ignored = 0;
  add(impressions_, ignored, std::move(impression));
  // Moved last: the impression above needed its own copy.
  add(shows_, showsDropped_, std::move(what));
}

nlohmann::json AdActivity::toJson() const {
  nlohmann::json out = {{"requests", requests_}, {"shown", shows_}, {"impressions", impressions_}};
  if (requestsDropped_ > 0) out["requestsDropped"] = requestsDropped_;
  if (showsDropped_ > 0) out["shownDropped"] = showsDropped_;
  return out;
}

}  // namespace game
