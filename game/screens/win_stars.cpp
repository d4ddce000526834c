/*
 * Turns the referee's win record into lit stars and a message, once, at start. The record must be
 * filled in before this component starts, since nothing here reads it again.
 */
#include "game/screens/win_stars.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "game/text/strings.h"

namespace game {

void showStarRow(engine::GameObject& row, int earned) {
  engine::Transform& slots = row.transform();
  for (int i = 0; i < slots.childCount(); ++i) {
    engine::Transform& slot = slots.child(i);
    // One child of a slot shows at a time: with 2 earned, slots 0 and 1 show gold and slot 2
    // empty.
    slot.child(0).gameObject().setActive(i < earned);
    slot.child(1).gameObject().setActive(i >= earned);
  }
}

void WinStars::onStart() {
  const WinRecord& win = Referee->win();
  showStarRow(*Stars, win.stars);
  if (win.newBest) {
    char seconds[24];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(win.secondsLeft));
    Message->text = formatted("new_best", {{"seconds", seconds}});
  } else {
    Message->text = text("found_carrots");
  }
}

}  // namespace game
