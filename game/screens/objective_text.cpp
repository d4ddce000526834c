/*
 * Rewrites both objective labels only in a frame where the language or settings revision differs
 * from the one last shown.
 */
#include "game/screens/objective_text.h"

#include <string>

#include "game/state/settings.h"
#include "game/text/strings.h"

namespace game {

void ObjectiveText::onFrame() {
  if (languageShown_ == languageRevision() && settingsShown_ == settingsRevision()) return;
  Goal->text = formatted("goal", {{"count", std::to_string(Referee->NoofCarrots)}});
  Time->text =
      formatted("within", {{"time", MainScript::ToHourseMinutesSeconds(Referee->timeGiven())}});
  // Recorded after both labels are written, so unchanged frames return early.
  languageShown_ = languageRevision();
  settingsShown_ = settingsRevision();
}

}  // namespace game
