// Text the player reads: the fixed list of languages (game/text/languages.h), their strings
// tables (game/text/strings.h) and the label component that shows a table's text
// (game/text/localized_text.h).
#pragma once
#include "game/text/languages.h"
#include "game/text/localized_text.h"
#include "game/text/strings.h"

namespace game {

void registerTextTypes();

}  // namespace game
