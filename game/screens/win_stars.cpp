#include "game/screens/win_stars.h"

#include <cstdio>

#include "engine/core/game_object.h"

namespace game {

void showStarRow(engine::GameObject& row, int earned) {
  engine::Transform& slots = row.transform();
  for (int i = 0; i < slots.childCount(); ++i) {
    engine::Transform& slot = slots.child(i);
    slot.child(0).gameObject().setActive(i < earned);
    slot.child(1).gameObject().setActive(i >= earned);
  }
}

void WinStars::onStart() {
  const WinRecord& win = Referee->win();
  showStarRow(*Stars, win.stars);
  if (win.newBest) {
    char text[48];
    std::snprintf(text, sizeof text, "New best! %.1f s left",
                  static_cast<double>(Referee->clockAtGoal()));
    Message->text = text;
  }
}

}  // namespace game
