// The golden horseshoes hidden in free mode: each found one is stored as "Horseshoe_N" = 1
// (N = 1 to kHorseshoeCount) the moment it is taken, so it stays found after a restart. Finding
// them all opens the coat that asks for them (game/horse/coats.h).
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/services/key_value_store.h"

namespace game {

inline constexpr std::int32_t kHorseshoeCount = 10;

std::string horseshoeKey(std::int32_t number);

// Any non-zero value counts as found: a damaged store can neither lose a found shoe to a
// stray value nor count one twice.
bool horseshoeFound(const engine::KeyValueStore& store, std::int32_t number);
std::int32_t foundHorseshoes(const engine::KeyValueStore& store);
void markHorseshoeFound(engine::KeyValueStore& store, std::int32_t number);

}  // namespace game
