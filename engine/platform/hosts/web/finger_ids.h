// FingerIds: the engine's small finger ids for the browser's touch identifiers.
//
// Browsers number touches as they like (Safari counts up without end), while the game expects
// ids that start at 0 like a phone's. A new touch takes the smallest id no finger down holds
// and keeps it until it lifts, so two fingers always have distinct, stable ids.
//
//   FingerIds ids;
//   int id = ids.press(touch.identifier);          // 0 for the first finger down
//   if (auto held = ids.find(touch.identifier)) ... // while it moves
//   ids.release(touch.identifier);                  // its id is free again
//
// press() of an identifier that is already held gives it a new id (the host cancels the old
// touch first); find() and release() of an unknown identifier give nullopt.
#pragma once
#include <optional>
#include <utility>
#include <vector>

namespace engine::web {

class FingerIds {
 public:
  int press(long browserId);
  std::optional<int> find(long browserId) const;
  std::optional<int> release(long browserId);
  void clear() { held_.clear(); }

 private:
  std::vector<std::pair<long, int>> held_;  // browser identifier, finger id
};

}  // namespace engine::web
