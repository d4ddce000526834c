// The settings dialog: SettingsOpener sits on the button that opens it (the main menu's gear,
// the pause dialog's gear) and SettingsScreen on the dialog, whose Close button hides it again.
// The controls inside change the settings themselves (game/screens/setting_controls.h); the
// dialog only opens and closes. Its panel carries a collider, so a touch on it never reaches a
// button behind it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class SettingsOpener : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Dialog;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void SettingsClickListener(engine::GameObject& sender);
  void SettingsUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

class SettingsScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Close;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void CloseClickListener(engine::GameObject& sender);
  void CloseUpClickListener(engine::GameObject& sender);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
