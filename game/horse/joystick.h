// The on-screen joystick that rides the horse: a knob (a screen image) dragged within a short
// radius of its rest place. Its offset turns and moves the horse through its character
// controller and picks the gait clip; letting go puts it back and plays an idle clip.
//
// PlayerJoyStick reads touches only (the first touch on the knob or its ring grabs it, and it
// drives only while the first touch of the list is in the stick's half of the screen: the left
// half, or the right one in the left-handed layout).
// PlayerJoyStickMouse reads touches where the engine says the player steers by touch, and the
// left mouse button elsewhere. While neither holds the knob, the keys or a gamepad may
// (ride_keys.h). A scene puts one of
// them on its knob object: touch phones get the touch variant, computers the mouse variant.
#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics/colliders.h"
#include "game/horse/stick_geometry.h"
#include "game/horse/stick_motion.h"

namespace game {

// What both variants share: the knob's maths, the grab on the knob or its ring, and the clip
// tables. How the knob moves the horse is stick_motion.h's.
class JoystickBase : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::GameObject> MainCamera;
  // The ring drawn round the knob: a press anywhere on it takes the stick too. Optional.
  engine::Ref<engine::GameObject> Ring;
  float playerSpeed = 0.5f;
  float maxJoyDelta = 0.05f;  // the knob's reach, screen heights
  float knobSize = 96.0f;     // the knob's picture and the ring's, reference pixels across
  float ringSize = 200.0f;

  void onStart() override;
  void runIdleAnim();
  void runWalkAnim(int animIndexX);
  // The motion rules this stick rides by, with its authored values.
  StickSettings settings() const { return {kind(), maxJoyDelta, playerSpeed}; }
  // Where it sits on the screen and how far its knob goes (the rest place once started).
  StickGeometry geometry() const;
  // Moves and resizes the stick (the left-handed layout, the stick size): its rest place
  // (normalised screen units), its reach and its knob's and ring's sizes. The knob goes to the
  // new rest place; the ring's place is its own object's.
  void reshape(engine::Vec3 rest, float reach, float knob, float ring);

 protected:
  virtual StickKind kind() const = 0;
  // The screen point in pixels that drives the knob this frame.
  virtual engine::Vec3 drivingPoint() const = 0;
  engine::Vec3 moveJoyStick();
  // Holds the knob at an offset within the reach this frame: the gait, the clip and the
  // step; returns the knob's place.
  engine::Vec3 holdKnobAt(engine::Vec2 offset);
  // Rides by the keys or a gamepad while they hold the knob; puts it back when they let go.
  void rideByKeys();
  // Turns and moves the horse by this frame's step.
  void ride();
  void putKnobBack();
  bool knobHit(engine::Vec3 pixel) const;

  engine::Ref<engine::CharacterController> controller;
  float speed = 1.0f;
  bool isMovingBackWard = false;
  engine::Vec3 joystickOrigionalpos{0.0f};
  engine::Vec3 joyDelta{0.0f};
  engine::Ref<engine::Transform> joyTrans;
  bool isJoyStickTouched = false;
  bool heldByKeys_ = false;
  float distanceSpeed = 0.0f;
  std::array<std::string, 6> AnimationClipsIdle;
  std::array<std::string, 3> AnimationClipsWalk;
  int animIndex = 3;
  StickStep step_;

  friend void registerHorseTypes();
};

class PlayerJoyStick : public JoystickBase {
 public:
  void onFrame() override;
  void moveHorseWithRotation();

 protected:
  StickKind kind() const override { return StickKind::Touch; }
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
  StickKind kind() const override { return StickKind::Mouse; }
  engine::Vec3 drivingPoint() const override;

 private:
  friend void registerHorseTypes();
  engine::Vec3 TouchPosition{0.0f};
  int fingerId = 0;
};

}  // namespace game
