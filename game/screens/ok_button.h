// OkButton: the objective dialog's OK button; releasing it closes the dialog, which is all it
// takes to start the level's countdown.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class OkButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> OKbutton;
  engine::Ref<engine::GameObject> Objective;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void OKbuttonClickListener(engine::GameObject& sender);
  void OKbuttonUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
