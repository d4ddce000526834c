// WinStars: the stars of the level-complete dialog. When the dialog opens it lights as many of
// its three stars as the win earned, and its message says so when the time left is a new best
// (on the normal timer, as the record keeps it).
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/scene_components.h"
#include "game/state/main_script.h"

namespace game {

class WinStars : public engine::Component {
 public:
  engine::Ref<MainScript> Referee;
  engine::Ref<engine::GameObject> Stars;
  engine::Ref<engine::TextLabel> Message;

  void onStart() override;
};

// A row of star slots (each with a gold child first and an empty one second): the first
// `earned` slots show gold, the rest empty. Level selection's tiles use it too.
void showStarRow(engine::GameObject& row, int earned);

}  // namespace game
