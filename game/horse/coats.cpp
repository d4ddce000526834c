/*
 * Looks up a coat by its one-based horse number: 1 reads row 0, 5 reads row 4, while 0 and 6 have
 * no row and are never open.
 */
#include "game/horse/coats.h"

#include "game/state/horseshoes.h"

namespace game {

const Coat* coatFor(std::int32_t horseId) {
  if (horseId < 1 || horseId > kCoatCount) return nullptr;
  return &kCoats[static_cast<std::size_t>(horseId - 1)];
}

bool coatOpen(const engine::KeyValueStore& store, std::int32_t horseId) {
  const Coat* coat = coatFor(horseId);
  if (!coat) return false;
  return !coat->needsAllHorseshoes || foundHorseshoes(store) == kHorseshoeCount;
}

}  // namespace game
