// HorseSelection: the horse-selection screen. Arrow releases step StaticVariables::HorseId
// through the open coats of game/horse/coats.h (the arrow that would leave them is hidden; the
// golden coat opens once every horseshoe is found), and every frame the scene object
// "MainCamera" slides toward the stop that frames the chosen horse, `CoatName` shows its coat's
// name and `LockedHint` shows while a locked coat comes next. Select goes on to mode
// selection; back hides the banner and returns to the main menu.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/scene_components.h"

namespace game {

class AudioScript;

class HorseSelection : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Back;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Forward;
  engine::Ref<engine::GameObject> Backward;
  engine::Ref<engine::TextLabel> CoatName;     // optional
  engine::Ref<engine::GameObject> LockedHint;  // optional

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
