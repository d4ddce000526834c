// GhostRider: races the player against their own best ride of a level. It records the ridden
// horse (`Player`) through the level's clock (the referee's countdown, so a pause records
// nothing) and, when the goal is reached with a new best time (or no ride stored yet), keeps
// the recording as the level's ghost file (game/state/ghost_file.h). In a later try the stored
// ride moves `Ghost`, a translucent horse, where the best ride was at the same moment of the
// clock, with its clip; it stays where that ride won once its end is passed. `Ghost` is hidden
// when no ride is stored or the player switched it off in the settings (at once, mid-ride too). A
// damaged file is set aside by the store (one message) and the level plays as if none were stored.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/ghost_file.h"
#include "game/state/main_script.h"

namespace game {

void registerWorldTypes();

class GhostRider : public engine::Component {
 public:
  engine::Ref<MainScript> Referee;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> Ghost;

  void onStart() override;
  void onFrame() override;

  // The best ride as loaded when the level started (empty when none).
  const GhostTrack& best() const { return best_; }

 private:
  friend void registerWorldTypes();
  void record(float clock);
  void keepIfBest();
  void moveGhost(float clock);
  // Shows or hides the ghost as the ride and the player's switch want.
  void showIfWanted(float clock);

  float startClock = 0.0f;  // the countdown when the level started
  bool kept = false;        // the goal was reached and handled
  bool shown = false;
  GhostTrack best_;
  GhostTrack recording_;
};

}  // namespace game
