/*
 * Maps browser touch identifiers to small ids through a plain list of pairs, searched from the
 * front, that press() extends and release() shortens.
 */
#include "engine/platform/hosts/web/finger_ids.h"

#include <algorithm>

namespace engine::web {

int FingerIds::press(long browserId) {
  release(browserId);
  int id = 0;
  // With ids 0 and 2 held, 0 is taken and 1 is not, so the new finger gets 1.
  while (std::any_of(held_.begin(), held_.end(),
                     [id](const auto& held) { return held.second == id; })) {
    ++id;
  }
  held_.emplace_back(browserId, id);
  return id;
}

std::optional<int> FingerIds::find(long browserId) const {
  for (const auto& [browser, id] : held_) {
    if (browser == browserId) return id;
  }
  return std::nullopt;
}

std::optional<int> FingerIds::release(long browserId) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->first == browserId) {
      const int id = it->second;
      held_.erase(it);
      return id;
    }
  }
  return std::nullopt;
}

}  // namespace engine::web
