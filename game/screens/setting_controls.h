// The settings screen's controls. Each names the setting it changes by its stored key
// (`setting`, a key of kSettingRows), changes it at once on a button's release (a click plays
// on the press) and shows the value whenever the settings change. Every control is made of
// ordinary buttons, so touch, mouse and keys reach it alike. An unknown key leaves the control
// idle with one logged message naming it.
//
//   SettingSlider   a volume: Minus and Plus step it; holding the Track follows the finger
//   SettingSwitch   on or off: the Button shows switch_on or switch_off
//   SettingChoice   one of the children of Options (in order); the others are shown dimmed
//   LanguageChoice  Previous and Following step through the languages
#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/settings.h"

namespace game {

class AudioScript;

// What every control shares: the setting it names and the click on a press.
class SettingControl : public engine::Component {
 public:
  std::string setting;

  void onStart() override;
  void onFrame() override;

 protected:
  // The value as stored now; only called once the setting is known.
  int value() const;
  void change(int to);
  void click(engine::GameObject& sender);
  // The click on the button's press, `release` of the control on its release.
  template <class Control>
  void wireTo(const engine::Ref<engine::GameObject>& button,
              void (Control::*release)(engine::GameObject&));
  virtual void wire() = 0;
  virtual void show() = 0;

  std::optional<Setting> which_;

 private:
  friend void registerScreenTypes();
  engine::Ref<AudioScript> mAudioScript;
  int shownRevision_ = -1;
};

class SettingSlider : public SettingControl {
 public:
  engine::Ref<engine::GameObject> Minus;
  engine::Ref<engine::GameObject> Plus;
  engine::Ref<engine::GameObject> Track;
  engine::Ref<engine::GameObject> Knob;
  int step = 10;
  float travel = 0.8f;  // the knob's way either side of the track's middle, local units

  void onFrame() override;

 private:
  void wire() override;
  void show() override;
  void MinusUpClickListener(engine::GameObject&) { change(value() - step); }
  void PlusUpClickListener(engine::GameObject&) { change(value() + step); }
  void TrackUpClickListener(engine::GameObject&) {}
  void follow();
};

class SettingSwitch : public SettingControl {
 public:
  engine::Ref<engine::GameObject> Button;

 private:
  void wire() override;
  void show() override;
  void ButtonUpClickListener(engine::GameObject&) { change(value() ? 0 : 1); }
};

class SettingChoice : public SettingControl {
 public:
  engine::Ref<engine::GameObject> Options;

 private:
  void wire() override;
  void show() override;
  void OptionUpClickListener(engine::GameObject& sender);
};

class LanguageChoice : public SettingControl {
 public:
  engine::Ref<engine::GameObject> Previous;
  engine::Ref<engine::GameObject> Following;

 private:
  void wire() override;
  void show() override {}
  void PreviousUpClickListener(engine::GameObject&) { stepBy(-1); }
  void FollowingUpClickListener(engine::GameObject&) { stepBy(1); }
  void stepBy(int delta);
};

}  // namespace game
