/*
 * Each frame a variant's onFrame settles whether the knob is held, then passes the driving pixel
 * through moveJoyStick, which clips it, stores joyDelta, speed and isMovingBackWard, and starts a
 * gait clip. moveHorseWithRotation then reads those stored values to turn and move the horse, so
 * it has to run after moveJoyStick in the same frame. The flags in StaticVariables are shared
 * state: the jump-or-rear flag blocks gait and idle clips here, while isHorseMoving is written
 * from here.
 */
#include "game/horse/joystick.h"

#include "engine/animation/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/render/scene_components.h"
#include "game/state/static_variables.h"

namespace game {

using engine::Vec3;

// The rest position is captured before anything moves the knob; the clipping, the offsets and
// putKnobBack all measure from it.
void JoystickBase::onStart() {
  joyTrans = transform().ref();
  joystickOrigionalpos = joyTrans->position();
  controller = player->gameObject().getComponent<engine::CharacterController>();
  AnimationClipsIdle = {"Idle", "Idle", "Idle", "Idle", "Idle", "Idle"};
  AnimationClipsWalk = {"Trot", "Trot", "Gallop"};
}

// A clip started later in the frame gets this pace on the next one, since onFrame calls this
// first.
void JoystickBase::gallopPace() {
  auto anim = player->gameObject().getComponent<engine::Animation>();
  if (anim->isPlaying("Gallop")) anim->setSpeed("Gallop", 1.3f);
}

// The index starts at 3 and runs 3, 4, 5, 1, 2, 3, so slot 0 is passed over. While the horse jumps
// or rears, the index stays put as well.
void JoystickBase::runIdleAnim() {
  if (StaticVariables::isHorseAnimatingJumporRearUp) return;
  player->gameObject().getComponent<engine::Animation>()->play(
      AnimationClipsIdle[static_cast<std::size_t>(animIndex)]);
  ++animIndex;
  if (animIndex > 5) animIndex = 1;
}

// The index must be 0 to 2; at() throws for anything else. It is a slot in the clip table, not a
// gait band: moveJoyStick maps band 0 to slot 1 and band 1 to slot 0.
void JoystickBase::runWalkAnim(int animIndexX) {
  if (StaticVariables::isHorseAnimatingJumporRearUp) return;
  player->gameObject().getComponent<engine::Animation>()->play(
      AnimationClipsWalk.at(static_cast<std::size_t>(animIndexX)));
}

// An object with no screen image simply reports no hit.
bool JoystickBase::knobHit(Vec3 pixel) const {
  auto* image = gameObject().findComponent<engine::ScreenImage>();
  return image && image->hitTest(pixel);
}

void JoystickBase::putKnobBack() {
  joyTrans->setPosition(joystickOrigionalpos);
}

// The knob lives in fractions of the screen, so the pixel is divided by the screen size first.
// With a 1000 by 500 screen, rest at (0.15, 0.2) and a point at (300, 100), the offset (0.15, 0)
// is clipped to (0.05, 0), the knob goes to (0.2, 0.2) and joyDelta becomes (0, 0, 0.05). The new
// position is only returned; the caller applies it.
Vec3 JoystickBase::moveJoyStick() {
  const Vec3 point = drivingPoint();
  const engine::Screen& screen = engine::screen();
  const float u = point.x / static_cast<float>(screen.width);
  const float v = point.y / static_cast<float>(screen.height);
  const Vec3 d{u - joystickOrigionalpos.x, v - joystickOrigionalpos.y, 0.0f};
  Vec3 c = d;
  // Normalizing happens only beyond the radius, so a zero offset is never divided by its length.
  // The clip also caps distanceSpeed: the fast band needs a maxJoyDelta above 0.07.
  if (glm::length(d) > maxJoyDelta) c = glm::normalize(d) * maxJoyDelta;
  const Vec3 p = c + joystickOrigionalpos;
  joyDelta = {-(p.y - joystickOrigionalpos.y), 0.0f, p.x - joystickOrigionalpos.x};
  distanceSpeed = glm::distance(p, joystickOrigionalpos);
  // Where the previous frame left the knob, before this frame's move.
  isMovingBackWard = static_cast<double>(joyTrans->position().y) < 0.11;
  switch (gaitBand(isMovingBackWard, distanceSpeed)) {
    case 0:
      speed = slowPace();
      runWalkAnim(1);
      break;
    case 1:
      speed = middlePace();
      runWalkAnim(0);
      break;
    default:
      speed = 3.0f;
      runWalkAnim(2);
      break;
  }
  if (!StaticVariables::isHorseAnimatingJumporRearUp) MainCamera->setActive(true);
  return p;
}

// Moving backward outranks distance: 0.05 gives band 1 going forward but band 0 going backward.
int JoystickBase::gaitBand(bool movingBackward, float distanceSpeed) {
  const double distance = static_cast<double>(distanceSpeed);
  if (movingBackward || distance < 0.04) return 0;
  if (distance >= 0.04 && distance <= 0.07) return 1;
  return 2;
}

void JoystickBase::turnHorse() {
  const Vec3 r = ((player->up() * joyDelta.z) * speed) * 10.0f;
  player->rotate(r);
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

// Grabbing and driving are separate steps, so a touch that lands on the knob already moves the
// horse in that same frame.
void PlayerJoyStick::onFrame() {
  gallopPace();
  engine::Input& input = engine::input();
  if (input.touchCount() >= 1 && !isJoyStickTouched) {
    for (int i = 0; i < input.touchCount(); ++i) {
      const engine::Touch& t = input.touch(i);
      if (knobHit({t.position.x, t.position.y, 0.0f})) {
        isJoyStickTouched = true;
        StaticVariables::isTouch = true;
        touchToWatch = i;
        break;
      }
    }
  } else if (input.touchCount() == 0 && isJoyStickTouched) {
    releaseWithNoTouch();
  }

  if (isJoyStickTouched && input.touchCount() >= 1) {
    // Integer division: a width of 1001 gives a half of 500.
    const float half = static_cast<float>(engine::screen().width / 2);
    if (input.touch(0).position.x < half) {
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
}

void PlayerJoyStick::moveHorseWithRotation() {
  turnHorse();
  Vec3 m = player->forward() * joyDelta.x - player->right() * joyDelta.z;
  m = m * playerSpeed;
  m = m * engine::deltaTime();
  m = m * -1.0f;
  m = m * speed;
  m = m * 15.0f;
  controller->move(m);
  StaticVariables::isHorseMoving = true;
}

// Mouse variant.

Vec3 PlayerJoyStickMouse::drivingPoint() const {
  const auto kind = engine::platform();
  if (kind == engine::PlatformKind::Android || kind == engine::PlatformKind::IPhone) {
    return TouchPosition;
  }
  return engine::input().mousePosition();
}

void PlayerJoyStickMouse::onFrame() {
  gallopPace();
  engine::Input& input = engine::input();
  const auto kind = engine::platform();
  if (kind == engine::PlatformKind::Android || kind == engine::PlatformKind::IPhone) {
    // On phones the hold is worked out afresh each frame, so the horse is driven only while a
    // touch is on the knob.
    isJoyStickTouched = false;
    for (int i = 0; i < input.touchCount(); ++i) {
      const engine::Touch& t = input.touch(i);
      if (knobHit({t.position.x, t.position.y, 0.0f}) && !isJoyStickTouched) {
        TouchPosition = {t.position.x, t.position.y, 0.0f};
        isJoyStickTouched = true;
        fingerId = t.fingerId;
      }
      // This comes after the hit test so that a finger lifted on the knob lets go instead of
      // driving one more frame.
      if (t.phase == engine::TouchPhase::Ended && t.fingerId == fingerId) {
        isJoyStickTouched = false;
        putKnobBack();
        fingerId = -1;
        runIdleAnim();
      }
    }
  } else if (input.mouseWentDown()) {
    // With a mouse the hold lasts until the button is released, so the pointer may leave the knob
    // while dragging.
    if (knobHit(input.mousePosition())) isJoyStickTouched = true;
  } else if (input.mouseWentUp()) {
    isJoyStickTouched = false;
    putKnobBack();
    StaticVariables::isHorseMoving = false;
    runIdleAnim();
  }
  if (isJoyStickTouched) {
    joyTrans->setPosition(moveJoyStick());
    moveHorseWithRotation();
  }
}

// The offset's length counts only through the gait speed here, and the move runs along the horse's
// own z axis. Going backward ignores playerSpeed and speed: a 0.02 s frame gives -0.4.
void PlayerJoyStickMouse::moveHorseWithRotation() {
  turnHorse();
  Vec3 local;
  if (isMovingBackWard) {
    local = Vec3(0.0f, 0.0f, 1.0f) * engine::deltaTime() * 20.0f * -1.0f;
  } else {
    local = Vec3(0.0f, 0.0f, 1.0f) * engine::deltaTime() * playerSpeed * speed;
  }
  controller->move(player->transformDirection(local));
  StaticVariables::isHorseMoving = true;
}

}  // namespace game
