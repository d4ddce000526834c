// HorseSelection: the horse-selection screen. Arrow releases step StaticVariables::HorseId
// through 1..4 (the arrow that would leave the range is hidden), and every frame the scene
// object "MainCamera" slides toward the stop that frames the chosen horse. Select goes on to
// mode selection; back hides the banner and returns to the main menu.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class HorseSelection : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Back;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Forward;
  engine::Ref<engine::GameObject> Backward;

  void onStart() override;
  void onFrame() override;

 private:
  friend void registerScreenTypes();
  void BackClickListener(engine::GameObject& sender);
  void BackUpClickListener(engine::GameObject& sender);
  void SelectUsClickListener(engine::GameObject& sender);
  void SelectUsUpClickListener(engine::GameObject& sender);
  void ForwardClickListener(engine::GameObject& sender);
  void ForwardUpClickListener(engine::GameObject& sender);
  void BackwardUsClickListener(engine::GameObject& sender);
  void BackwardUsUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
