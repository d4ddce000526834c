// The on-screen joystick that rides the horse: a knob (a screen image) dragged within a short
// radius of its rest place. Its offset turns and moves the horse through its character
// controller and picks the gait clip; letting go puts it back and plays an idle clip.
//
// PlayerJoyStick reads touches only (the first touch on the knob grabs it, and it drives only
// while the first touch of the list is in the left half of the screen). PlayerJoyStickMouse
// reads touches on Android and iPhone and the left mouse button elsewhere. A scene puts one of
// them on its knob object: touch phones get the touch variant, computers the mouse variant.
#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics/colliders.h"

namespace game {

// What both variants share: the knob's maths, the gait bands and the clip tables.
class JoystickBase : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::GameObject> MainCamera;
  float playerSpeed = 0.5f;
  float maxJoyDelta = 0.05f;

  void onStart() override;
  void runIdleAnim();
  // The gait band for a knob distance: 0 slow, 1 middle, 2 fast. The distance is compared in
  // double precision with 0.04 and 0.07, so the float nearest 0.04 is still slow and the float
  // nearest 0.07 already fast.
  static int gaitBand(bool movingBackward, float distanceSpeed);
  void runWalkAnim(int animIndexX);

 protected:
  // Pace of the slow and middle gait bands (the fast one is 3 in both variants).
  virtual float slowPace() const = 0;
  virtual float middlePace() const = 0;
  // The screen point in pixels that drives the knob this frame.
  virtual engine::Vec3 drivingPoint() const = 0;
  // The per-frame pace of the gallop clip.
  void gallopPace();
  engine::Vec3 moveJoyStick();
  void turnHorse();
  void putKnobBack();
  bool knobHit(engine::Vec3 pixel) const;

  engine::Ref<engine::CharacterController> controller;
  float speed = 1.0f;
  bool isMovingBackWard = false;
  engine::Vec3 joystickOrigionalpos{0.0f};
  engine::Vec3 joyDelta{0.0f};
  engine::Ref<engine::Transform> joyTrans;
  bool isJoyStickTouched = false;
  float distanceSpeed = 0.0f;
  std::array<std::string, 6> AnimationClipsIdle;
  std::array<std::string, 3> AnimationClipsWalk;
  int animIndex = 3;

  friend void registerHorseTypes();
};

class PlayerJoyStick : public JoystickBase {
 public:
  void onFrame() override;
  void moveHorseWithRotation();

 protected:
  float slowPace() const override { return 1.0f; }
  float middlePace() const override { return 2.0f; }
  engine::Vec3 drivingPoint() const override;

 private:
  friend void registerHorseTypes();
  void releaseWithNoTouch();
  int touchToWatch = -1;
};

class PlayerJoyStickMouse : public JoystickBase {
 public:
  void onFrame() override;
  void moveHorseWithRotation();

 protected:
  float slowPace() const override { return 0.5f; }
  float middlePace() const override { return 1.5f; }
  engine::Vec3 drivingPoint() const override;

 private:
  friend void registerHorseTypes();
  engine::Vec3 TouchPosition{0.0f};
  int fingerId = 0;
};

}  // namespace game
