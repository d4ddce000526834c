/*
 * Copies a translated string into the label, using the language revision to skip frames where
 * nothing changed.
 */
#include "game/text/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/render/scene_components.h"
#include "game/text/strings.h"

namespace game {

void LocalizedText::onStart() {
  onFrame();
}

void LocalizedText::onFrame() {
  // Revisions count from 0 and shownRevision_ begins at -1, so a new component gets past this
  // check.
  if (shownRevision_ == languageRevision()) return;
  gameObject().getComponent<engine::TextLabel>()->text = text(key);
  shownRevision_ = languageRevision();
}

}  // namespace game
