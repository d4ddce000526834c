/*
 * Turns a held knob into horse movement. Each frame a variant's onFrame() decides whether a touch
 * or the mouse holds the knob. If so, moveJoyStick() limits the offset and holdKnobAt() works out
 * the step, the gait clip and the knob's place; ride() then applies that step, so it must come
 * after. Otherwise rideByKeys() sends a key or gamepad offset down the same path. The shared jump
 * and rearing flag blocks clip changes but not the movement itself.
 */
#include "game/horse/joystick.h"

#include "engine/animation/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/render/scene_components.h"
#include "game/horse/ride_keys.h"
#include "game/state/static_variables.h"

namespace game {

using engine::Vec3;

namespace {

// Centres the picture on the object's place: a size of 96 gives an inset of -48, -48, 96, 96. An
// object without a screen image is left alone.
void sizeImage(engine::GameObject& o, float size) {
  if (auto* image = o.findComponent<engine::ScreenImage>()) {
    image->pixelInset = {-size / 2.0f, -size / 2.0f, size, size};
  }
}

engine::Vec2 screenSize() {
  return {static_cast<float>(engine::screen().width), static_cast<float>(engine::screen().height)};
}

}  // namespace

StickGeometry JoystickBase::geometry() const {
  return {{joystickOrigionalpos.x, joystickOrigionalpos.y}, maxJoyDelta, knobSize, ringSize};
}

// Takes the knob's current place as its rest place, so nothing may drag the knob before this has
// run.
void JoystickBase::onStart() {
  joyTrans = transform().ref();
  joystickOrigionalpos = joyTrans->position();
  sizeImage(gameObject(), knobSize);
  if (Ring) sizeImage(*Ring, ringSize);
  controller = player->gameObject().getComponent<engine::CharacterController>();
  AnimationClipsIdle = {"Idle", "Idle", "Idle", "Idle", "Idle", "Idle"};
  AnimationClipsWalk = {"Trot", "Walk", "Gallop"};
}

void JoystickBase::runIdleAnim() {
  if (StaticVariables::isHorseAnimatingJumporRearUp) return;
  player->gameObject().getComponent<engine::Animation>()->play(
      AnimationClipsIdle[static_cast<std::size_t>(animIndex)]);
  ++animIndex;
  // With the starting value of 3 the slots run 3, 4, 5, 1, 2 and so on. Wrapping here keeps the
  // next unchecked array lookup in range.
  if (animIndex > 5) animIndex = 1;
}

void JoystickBase::runWalkAnim(int animIndexX) {
  if (StaticVariables::isHorseAnimatingJumporRearUp) return;
  player->gameObject().getComponent<engine::Animation>()->play(
      AnimationClipsWalk.at(static_cast<std::size_t>(animIndexX)));
}

bool JoystickBase::knobHit(Vec3 pixel) const {
  const auto hits = [&](const engine::GameObject& o) {
    auto* image = o.findComponent<engine::ScreenImage>();
    return image && image->hitTest(pixel);
  };
  return hits(gameObject()) || (Ring && hits(*Ring));
}

void JoystickBase::reshape(Vec3 rest, float reach, float knob, float ring) {
  joystickOrigionalpos = rest;
  maxJoyDelta = reach;
  knobSize = knob;
  ringSize = ring;
  // Goes through transform() because joyTrans is empty until onStart(). If this runs first,
  // onStart() reads the same place back as the rest place.
  transform().setPosition(rest);
  sizeImage(gameObject(), knobSize);
  if (Ring) sizeImage(*Ring, ringSize);
}

void JoystickBase::putKnobBack() {
  joyTrans->setPosition(joystickOrigionalpos);
}

// More than a query: besides returning the knob's place it computes this frame's step and may
// change the clip, so call it once a frame, just before ride().
Vec3 JoystickBase::moveJoyStick() {
  const Vec3 point = drivingPoint();
  const StickGeometry g = geometry();
  return holdKnobAt(clampToReach(g.offsetOf({point.x, point.y}, screenSize()), g.reach));
}

Vec3 JoystickBase::holdKnobAt(engine::Vec2 c) {
  const Vec3 p(geometry().placeOf(c, screenSize()), joystickOrigionalpos.z);
  // An offset of (0.03, 0.04) gives joyDelta (-0.04, 0, 0.03) and a distanceSpeed of 0.05.
  joyDelta = {-c.y, 0.0f, c.x};
  distanceSpeed = glm::length(c);
  step_ = stickStep(c, engine::deltaTime(), settings());
  isMovingBackWard = step_.backing;
  speed = step_.pace;
  static constexpr int kClipOfBand[] = {1, 0, 2};  // slow walks, middle trots, fast gallops
  // The clip table starts with Trot, hence the mapping: band 0 picks entry 1, Walk; band 1 entry
  // 0, Trot; band 2 entry 2, Gallop.
  runWalkAnim(kClipOfBand[step_.band]);
  if (!StaticVariables::isHorseAnimatingJumporRearUp) MainCamera->setActive(true);
  return p;
}

void JoystickBase::rideByKeys() {
  const engine::Vec2 knob = heldKnob(engine::input(), maxJoyDelta);
  // An exact comparison: a zero offset is what counts as nobody holding the knob.
  const bool held = knob != engine::Vec2(0.0f);
  if (held) {
    joyTrans->setPosition(holdKnobAt(knob));
    // Uses the step that holdKnobAt() has just stored.
    ride();
  } else if (heldByKeys_) {
    putKnobBack();
    StaticVariables::isHorseMoving = false;
    runIdleAnim();
  }
  // Remembering the last frame makes the release above run once. Without it the idle clip would be
  // restarted on every frame with no key held.
  heldByKeys_ = held;
}

void JoystickBase::ride() {
  // Turns before moving, so transformDirection() sends the step along the new heading.
  player->rotate(player->up() * step_.turnDegrees);
  controller->move(player->transformDirection(step_.move));
  StaticVariables::isHorseMoving = true;
}

// Touch variant.

Vec3 PlayerJoyStick::drivingPoint() const {
  const engine::Touch& t = engine::input().touch(touchToWatch);
  return {t.position.x, t.position.y, 0.0f};
}

void PlayerJoyStick::releaseWithNoTouch() {
  isJoyStickTouched = false;
  StaticVariables::isTouch = false;
  putKnobBack();
  touchToWatch = -1;
  StaticVariables::isHorseMoving = false;
  runIdleAnim();
}

void PlayerJoyStick::onFrame() {
  engine::Input& input = engine::input();
  // The touch's phase is not looked at, so a finger that slides onto the knob grabs it as a fresh
  // press does.
  if (input.touchCount() >= 1 && !isJoyStickTouched) {
    for (int i = 0; i < input.touchCount(); ++i) {
      const engine::Touch& t = input.touch(i);
      if (knobHit({t.position.x, t.position.y, 0.0f})) {
        isJoyStickTouched = true;
        StaticVariables::isTouch = true;
        // This is a position in the touch list, not a finger id, and can come to mean another
        // finger when an earlier touch ends.
        touchToWatch = i;
        break;
      }
    }
  } else if (input.touchCount() == 0 && isJoyStickTouched) {
    releaseWithNoTouch();
  }

  if (isJoyStickTouched && input.touchCount() >= 1) {
    const float half = static_cast<float>(engine::screen().width / 2);
    const bool stickOnLeft = joystickOrigionalpos.x < 0.5f;
    // Both sides must agree. On a screen 1280 wide, half is 640: a touch at 300 drives a stick
    // resting at x 0.12, while one resting at 0.88 needs a touch at 640 or beyond.
    if ((input.touch(0).position.x < half) == stickOnLeft) {
      // The remembered index names a place in the touch list; when earlier touches ended it
      // can point past the end: let the knob go as when the last finger lifts.
      if (touchToWatch >= input.touchCount()) {
        releaseWithNoTouch();
        return;
      }
      joyTrans->setPosition(moveJoyStick());
      moveHorseWithRotation();
    } else {
      isJoyStickTouched = false;
      putKnobBack();
      runIdleAnim();
    }
  }
  // Checked after the touch handling, so keys already held can take the knob in the frame a finger
  // leaves it.
  if (!isJoyStickTouched) rideByKeys();
}

// Applies the step left by moveJoyStick(); called alone it would repeat the last one.
void PlayerJoyStick::moveHorseWithRotation() {
  ride();
}

// Mouse variant.

Vec3 PlayerJoyStickMouse::drivingPoint() const {
  if (engine::touchInput()) return TouchPosition;
  return engine::input().mousePosition();
}

void PlayerJoyStickMouse::onFrame() {
  engine::Input& input = engine::input();
  if (engine::touchInput()) {
    // With touch the grab is judged afresh every frame from what lies on the knob or ring, whereas
    // a mouse grab lasts until the button goes up.
    isJoyStickTouched = false;
    for (int i = 0; i < input.touchCount(); ++i) {
      const engine::Touch& t = input.touch(i);
      // The flag test makes the first matching touch in the list win; later ones cannot replace
      // its position or finger id.
      if (knobHit({t.position.x, t.position.y, 0.0f}) && !isJoyStickTouched) {
        TouchPosition = {t.position.x, t.position.y, 0.0f};
        isJoyStickTouched = true;
        fingerId = t.fingerId;
      }
      // Tested after the grab, because a finger lifted on the knob still hits it in its last frame
      // and would otherwise go on driving.
      if (t.phase == engine::TouchPhase::Ended && t.fingerId == fingerId) {
        isJoyStickTouched = false;
        putKnobBack();
        fingerId = -1;
        runIdleAnim();
      }
    }
  } else if (input.mouseWentDown()) {
    // Judged where the press landed: a quick press and drag may end this frame off the knob.
    if (knobHit(input.mousePressPosition())) isJoyStickTouched = true;
  } else if (input.mouseWentUp()) {
    // Runs for any mouse release, even of a press that began off the knob. If keys are held,
    // rideByKeys() below takes the knob again in this same frame.
    isJoyStickTouched = false;
    putKnobBack();
    StaticVariables::isHorseMoving = false;
    runIdleAnim();
  }
  if (isJoyStickTouched) {
    joyTrans->setPosition(moveJoyStick());
    moveHorseWithRotation();
  } else {
    rideByKeys();
  }
}

void PlayerJoyStickMouse::moveHorseWithRotation() {
  ride();
}

}  // namespace game
