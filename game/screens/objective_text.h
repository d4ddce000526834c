// ObjectiveText: the two lines of the objective dialog, "Collect 5 carrots" and "within
// 00:30", in the current language and with the time the level gives (more with the relaxed
// timer). They follow a change of either in the next frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/scene_components.h"
#include "game/state/main_script.h"

namespace game {

class ObjectiveText : public engine::Component {
 public:
  engine::Ref<MainScript> Referee;
  engine::Ref<engine::TextLabel> Goal;
  engine::Ref<engine::TextLabel> Time;

  void onFrame() override;

 private:
  int languageShown_ = -1;
  int settingsShown_ = -1;
};

}  // namespace game
