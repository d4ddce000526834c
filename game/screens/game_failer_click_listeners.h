// GameFailerClickListeners: the level-failed dialog. It asks for a video ad (or an interstitial)
// when the dialog opens; main menu leaves the level, retry reloads the scene by its build index.
// Unlike the other dialogs it needs both of its buttons: without the main-menu button neither is
// wired.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class GameFailerClickListeners : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainMenuButton;
  engine::Ref<engine::GameObject> RetryButton;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void MainMenuClickListener(engine::GameObject& sender);
  void MainMenuUpClickListener(engine::GameObject& sender);
  void RetryButtonClickListener(engine::GameObject& sender);
  void RetryButtonUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
