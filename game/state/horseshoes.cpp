/*
 * Keeps one stored integer for each horseshoe and derives the total by asking for every number in
 * turn, so there is no separate counter to keep in step.
 */
#include "game/state/horseshoes.h"

namespace game {

std::string horseshoeKey(std::int32_t number) {
  return "Horseshoe_" + std::to_string(number);
}

bool horseshoeFound(const engine::KeyValueStore& store, std::int32_t number) {
  return store.getInt(horseshoeKey(number)) != 0;
}

std::int32_t foundHorseshoes(const engine::KeyValueStore& store) {
  std::int32_t found = 0;
  for (std::int32_t n = 1; n <= kHorseshoeCount; ++n) found += horseshoeFound(store, n);
  return found;
}

void markHorseshoeFound(engine::KeyValueStore& store, std::int32_t number) {
  // Numbers outside the range would create keys that foundHorseshoes never counts.
  if (number < 1 || number > kHorseshoeCount || horseshoeFound(store, number)) return;
  store.setInt(horseshoeKey(number), 1);
}

}  // namespace game
