// PauseMenuButtons: the pause dialog's buttons; it sits on the dialog object, so it starts (and
// asks for an interstitial) the first time the dialog opens after the level loaded. Main menu
// leaves the level, not now closes the dialog (which resumes the ride), restart reloads the
// scene by its build index. A button reference the scene leaves empty is skipped.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class PauseMenuButtons : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainMenuButton;
  engine::Ref<engine::GameObject> NotNowButton;
  engine::Ref<engine::GameObject> PauseObj;
  engine::Ref<engine::GameObject> Restart;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void MainMenuClickListener(engine::GameObject& sender);
  void MainMenuUpClickListener(engine::GameObject& sender);
  void NotNowClickListener(engine::GameObject& sender);
  void NotNowUpClickListener(engine::GameObject& sender);
  void RestartClickListener(engine::GameObject& sender);
  void RestartUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
