// ClickListeners: on the ridden horse. It dresses the horse in the chosen coat, jumps on the
// jump button or its keys (ride_keys.h; only a horse that has been ridden can jump, and only
// while the jump button shows), opens the pause dialog from the pause button, opens and
// closes it by the pause keys, and hides the riding controls while that dialog is open.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class AudioScript;

class ClickListeners : public engine::Component {
 public:
  engine::Ref<engine::GameObject> JumpButton;
  engine::Ref<engine::GameObject> Controls;
  engine::Ref<engine::GameObject> Pause;
  engine::Ref<engine::GameObject> PauseObj;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void JumButtonClickListener(engine::GameObject& Sender);
  void JumpAnimStop();

 private:
  friend void registerHorseTypes();
  engine::Routine JumpContinue();
  void PauseClickListener(engine::GameObject& sender);
  void PauseUpClickListener(engine::GameObject& sender);
  void setControlsVisible(bool visible);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
