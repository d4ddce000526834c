/*
 * Runs the handlers of a ButtonEvent and turns touches or the left mouse button into a button's
 * press and release. Each frame takes either the touch path or the mouse path, and a ray through
 * the pointer tells whether this button is the one hit. Both paths start a press through press().
 * From then on isTouchDown marks a press not yet ended, while `selected` holds the button's
 * transform for the mouse path to compare with what lies under the pointer.
 */
#include "game/ui/dialog_button.h"

#include "engine/core/services.h"
#include "engine/physics/colliders.h"
#include "engine/tween/value_tween.h"
#include "game/state/settings.h"
#include "game/ui/screen_adaptation.h"

namespace game {
namespace {
constexpr float kRayLength = 100.0f;
constexpr float kTweenSeconds = 0.4f;
}  // namespace

void ButtonEvent::fire(engine::GameObject& sender) const {
  // Copy: a handler may subscribe more handlers.
  const std::vector<Entry> entries = entries_;
  for (const Entry& e : entries) {
    // The shared Liveness outlives its component, so the flag can still be read when an earlier
    // handler in this loop has destroyed the owner.
    if (!e.life->alive) continue;
    engine::callGuarded(*e.owner, "a button handler", [&] { e.call(sender); });
  }
}

void DialogButton::onStart() {
  engine::screen().requested = engine::Orientation::LandscapeLeft;
  if (!cam) cam = engine::scene().findWithTag("HUDCamera")->getComponent<engine::Camera>();
  if (MultiresScale || MultiresPosition) makeMultiresolution(MultiresScale, MultiresPosition);
  // Read after the screen adaptation, so a release springs back to the adapted size and not the
  // authored one.
  px = transform().localScale().x;
  py = transform().localScale().y;
  render = getComponent<engine::SpriteRenderer>();
}

void DialogButton::makeMultiresolution(bool scale, bool position) {
  adaptTransform(transform(), scale, position, DefaultScreenWidth, DefaultScreenHeight);
}

void DialogButton::Normal() {
  if (hasTexture) render->setSprite(texture1);
}

void DialogButton::Selected() {
  if (hasTexture) render->setSprite(texture2);
}

void DialogButton::tweenTo(float x, float y) {
  engine::tweenScale(gameObject(), x, y, kTweenSeconds, springEase());
}

void DialogButton::press() {
  selected = transform().ref();
  // Set before the disabled check: a disabled button still reports isHeld(), though it neither
  // shrinks nor fires.
  isTouchDown = true;
  if (disabled) return;
  if (hasTexture) render->setSprite(texture2);
  // The offsets are subtracted from the scale, not multiplied: a resting 1.2 with offset 0.5
  // shrinks to 0.7.
  tweenTo(px - offsetX, py - offsetY);
  TouchDown_Click_Event.fire(gameObject());
}

void DialogButton::release() {
  // Cleared before the disabled check, so a button disabled during a press does not stay held.
  isTouchDown = false;
  if (disabled) return;
  tweenTo(px, py);
  if (hasTexture) render->setSprite(texture1);
  TouchUp_Click_Event.fire(gameObject());
}

engine::GameObject* DialogButton::firstHit(engine::Vec3 pixel) const {
  const engine::Ray ray = cam->screenPointToRay(pixel);
  // Buttons live on their own layer, so the world behind the interface never blocks them.
  const auto hit = engine::raycast(ray.origin, ray.direction, kRayLength,
                                   1u << static_cast<unsigned>(gameObject().layer()));
  // Null when the ray meets nothing on this layer. The hit may belong to another button, so
  // callers compare it with their own object.
  return hit ? &hit->collider->gameObject() : nullptr;
}

void DialogButton::onFrame() {
  if (!isActive) return;
  // Every finger, so a tap on the jump button counts while the thumb holds the joystick.
  if (engine::touchInput()) {
    touchPath();
  } else {
    mousePath();
  }
}

void DialogButton::touchPath() {
  engine::Input& input = engine::input();
  for (int i = 0; i < input.touchCount(); ++i) {
    const engine::Touch& touch = input.touch(i);
    if (touch.phase == engine::TouchPhase::Began) {
      engine::GameObject* hit = firstHit({touch.position.x, touch.position.y, 0.0f});
      if (hit && hit->tag() == "Button" && hit == &gameObject()) press();
    } else if (touch.phase == engine::TouchPhase::Ended) {
      if (isTouchDown) release();
      selected = nullptr;
    }
  }
}

void DialogButton::mousePath() {
  engine::Input& input = engine::input();
  const engine::Vec3 mouse = input.mousePosition();
  if (input.mouseWentDown()) {
    if (firstHit(mouse) == &gameObject()) press();
  }
  // Also true in the frame of the press, so this can follow press() at once. While the mouse stays
  // on the button, the pressed look is applied again each frame.
  if (input.mouseHeld() && selected && !disabled) {
    engine::GameObject* hit = firstHit(mouse);
    if (hit && &hit->transform() == selected.tryGet()) {
      if (hasTexture) render->setSprite(texture2);
      tweenTo(px - offsetX, py - offsetY);
    }
  } else if (input.mouseWentUp() && selected) {
    // `selected` remains after a release() called directly, as the menu focus does, so isTouchDown
    // decides whether a press is left to end. The pointer's place is not tested: letting go beside
    // the button ends the press too.
    if (isTouchDown) {
      isTouchDown = false;
      if (!disabled) {
        tweenTo(px, py);
        if (hasTexture) render->setSprite(texture1);
      }
      TouchUp_Click_Event.fire(gameObject());
    }
    selected = nullptr;
  }
}

}  // namespace game
