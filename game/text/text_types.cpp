/*
 * Registers LocalizedText by name, with `key` as a field and shownRevision_ as state.
 */
#include "engine/core/registry.h"
#include "game/text/text.h"

namespace game {

void registerTextTypes() {
  engine::registerType<LocalizedText>("LocalizedText")
      .field("key", &LocalizedText::key)
      .state("shownRevision", &LocalizedText::shownRevision_);
}

}  // namespace game
