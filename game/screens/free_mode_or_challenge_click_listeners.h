// FreeModeOrChallengeClickListeners: the mode-selection screen. It asks for an interstitial
// when it starts; free mode hides the banner and rides freely, challenge goes to level
// selection, back returns to horse selection.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class FreeModeOrChallengeClickListeners : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FreeMode;
  engine::Ref<engine::GameObject> Challenge;
  engine::Ref<engine::GameObject> Back;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void FreeModeClickListener(engine::GameObject& sender);
  void FreeModeUpClickListener(engine::GameObject& sender);
  void ChallengeClickListener(engine::GameObject& sender);
  void ChallengeUpClickListener(engine::GameObject& sender);
  void BackClickListener(engine::GameObject& sender);
  void BackUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
