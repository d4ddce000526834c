// GameCompletionClickListeners: the level-complete dialog. It asks for an interstitial when the
// dialog opens; next goes back to level selection.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class GameCompletionClickListeners : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NextButton;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void NextButtonClickListener(engine::GameObject& sender);
  void NextButtonUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
