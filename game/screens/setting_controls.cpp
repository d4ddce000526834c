/*
 * Turns button releases and track drags into setting changes, and redraws a control when the
 * settings revision moves. The base class resolves the key, finds the sound board and calls
 * wire(); its onFrame later calls show(). Handlers never redraw directly: they go through
 * change(), and the revision check brings the new value to the screen.
 */
#include "game/screens/setting_controls.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/render/scene_components.h"
#include "game/screens/screen_wiring.h"
#include "game/text/languages.h"
#include "game/text/strings.h"

namespace game {

namespace {
const engine::Vec4 kChosen{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Vec4 kNotChosen{0.55f, 0.55f, 0.55f, 0.8f};
}  // namespace

// Control is deduced from the handler passed in, so the cast down to it below holds only when a
// control passes its own methods.
template <class Control>
void SettingControl::wireTo(const engine::Ref<engine::GameObject>& button,
                            void (Control::*release)(engine::GameObject&)) {
  auto events = button->getComponent<DialogButton>();
  events->TouchDown_Click_Event.subscribe(static_cast<SettingControl&>(*this),
                                          &SettingControl::click);
  events->TouchUp_Click_Event.subscribe(static_cast<Control&>(*this), release);
}

void SettingControl::onStart() {
  which_ = settingNamed(setting);
  if (!which_) {
    engine::logOnce(engine::LogLevel::Error, "setting:" + setting,
                    "settings: no setting is stored as \"" + setting + "\"; its control is idle");
    // which_ stays empty, and both onFrame versions test it before touching the value or the
    // buttons.
    return;
  }
  mAudioScript = findSoundBoard();
  wire();
}

void SettingControl::onFrame() {
  if (!which_ || shownRevision_ == settingsRevision()) return;
  shownRevision_ = settingsRevision();
  show();
}

int SettingControl::value() const {
  return game::setting(*which_);
}

void SettingControl::change(int to) {
  changeSetting(engine::store(), *which_, to);
}

void SettingControl::click(engine::GameObject&) {
  mAudioScript->playButtonClickSound();
}

void SettingSlider::wire() {
  wireTo(Minus, &SettingSlider::MinusUpClickListener);
  wireTo(Plus, &SettingSlider::PlusUpClickListener);
  wireTo(Track, &SettingSlider::TrackUpClickListener);
}

void SettingSlider::onFrame() {
  // Runs before the base onFrame, so a value changed by the drag can be shown in the same frame.
  if (which_ && Track->getComponent<DialogButton>()->isHeld()) follow();
  SettingControl::onFrame();
}

void SettingSlider::follow() {
  engine::Input& input = engine::input();
  engine::Vec3 pixel = input.mousePosition();
  if (engine::touchInput()) {
    // With no finger down there is no touch(0) to read, so the value stays as it is.
    if (input.touchCount() == 0) return;
    const engine::Touch& touch = input.touch(0);
    pixel = {touch.position.x, touch.position.y, 0.0f};
  }
  const engine::Ray ray = Track->getComponent<DialogButton>()->cam->screenPointToRay(pixel);
  // In the row's space, so the track's own scale (a press may tween it) does not count.
  const engine::Transform& track = Track->transform();
  const float along = track.parent()->inverseTransformPoint(ray.origin).x - track.localPosition().x;
  // Maps -travel..travel to 0..1: with travel 0.8, along 0.4 gives (0.5 + 1) * 0.5 = 0.75, which
  // is 75 in a row from 0 to 100. Beyond the ends it is clamped.
  const float share = std::clamp((along / travel + 1.0f) * 0.5f, 0.0f, 1.0f);
  const SettingRow& row = kSettingRows[static_cast<std::size_t>(*which_)];
  const int to = row.lowest + static_cast<int>(std::lround(share * (row.highest - row.lowest)));
  // A held but still finger would otherwise store the same value every frame.
  if (to != value()) change(to);
}

void SettingSlider::show() {
  const SettingRow& row = kSettingRows[static_cast<std::size_t>(*which_)];
  // The max keeps a row whose ends are equal from dividing by zero.
  const float share = static_cast<float>(value() - row.lowest) /
                      static_cast<float>(std::max(row.highest - row.lowest, 1));
  engine::Vec3 at = Knob->transform().localPosition();
  // The inverse of follow(): share 0.75 with travel 0.8 puts the knob at 0.4.
  at.x = (share * 2.0f - 1.0f) * travel;
  Knob->transform().setLocalPosition(at);
}

void SettingSwitch::wire() {
  wireTo(Button, &SettingSwitch::ButtonUpClickListener);
}

void SettingSwitch::show() {
  Button->getComponent<engine::SpriteRenderer>()->setSprite(
      engine::loadSprite(value() ? "switch_on" : "switch_off"));
}

void SettingChoice::wire() {
  engine::Transform& options = Options->transform();
  for (int i = 0; i < options.childCount(); ++i) {
    wireTo(options.child(i).gameObject().ref(), &SettingChoice::OptionUpClickListener);
  }
}

void SettingChoice::show() {
  engine::Transform& options = Options->transform();
  for (int i = 0; i < options.childCount(); ++i) {
    options.child(i).gameObject().getComponent<engine::SpriteRenderer>()->color =
        i == value() ? kChosen : kNotChosen;
  }
}

void SettingChoice::OptionUpClickListener(engine::GameObject& sender) {
  // The sibling index is the stored value, matching the index show() compares.
  change(sender.transform().siblingIndex());
}

void LanguageChoice::wire() {
  wireTo(Previous, &LanguageChoice::PreviousUpClickListener);
  wireTo(Following, &LanguageChoice::FollowingUpClickListener);
}

void LanguageChoice::stepBy(int delta) {
  // From the language shown, which may be the device's while the setting follows it.
  const int count = static_cast<int>(kLanguageCodes.size());
  // Adding count keeps the remainder from going negative: with 5 languages, stepping back from 0
  // gives (0 - 1 + 5) % 5 = 4.
  change((currentLanguage() + delta + count) % count);
}

}  // namespace game
