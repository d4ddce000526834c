// The horse coats: one row per horse of horse selection, in the order its arrows step through
// them. HorseId n rides kCoats[n - 1]. A sixth coat is one row here, its texture (painted by
// tools/textures) and its horse in the selection scene (tools/scenes/menus.py HORSE_STOPS).
#pragma once
#include <array>
#include <cstdint>

#include "engine/platform/services/key_value_store.h"

namespace game {

struct Coat {
  const char* texture;  // resource name of the horse's body texture
  const char* nameKey;  // strings key of its name, shown under the horse in horse selection
  float cameraZ;        // where horse selection's camera stands to frame this horse
  bool needsAllHorseshoes;
};

inline constexpr std::array<Coat, 5> kCoats = {{
    {"ponyTexture_01", "coat_bay", 71.0f, false},
    {"ponyTexture_02", "coat_chestnut", 45.5f, false},
    {"ponyTexture_03", "coat_dapple_grey", 20.0f, false},
    {"ponyTexture_04", "coat_pinto", -7.0f, false},
    {"ponyTexture_05", "coat_golden", -33.5f, true},
}};

inline constexpr std::int32_t kCoatCount = static_cast<std::int32_t>(kCoats.size());

// The coat of a horse number, or nullptr outside 1 to kCoatCount.
const Coat* coatFor(std::int32_t horseId);

// Whether the player may choose this horse: always, or once every horseshoe is found.
bool coatOpen(const engine::KeyValueStore& store, std::int32_t horseId);

}  // namespace game
