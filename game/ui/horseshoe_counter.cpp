/*
 * Reads the stored count each frame and rewrites the label only when it differs from the number
 * last shown.
 */
#include "game/ui/horseshoe_counter.h"

#include <string>

#include "engine/core/services.h"
#include "game/state/horseshoes.h"

namespace game {

void HorseshoeCounter::onFrame() {
  const std::int32_t found = foundHorseshoes(engine::store());
  if (found == shown) return;
  Text->text = std::to_string(found) + "/" + std::to_string(kHorseshoeCount);
  shown = found;
}

}  // namespace game
