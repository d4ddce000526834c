/*
 * Ties the names of the horse components and their members to the C++ types, through a chain of
 * calls for each component. Settings that a scene supplies go in as fields, values the code works
 * out for itself as state, and some member functions as methods. The strings are what the outside
 * sees, so renaming a member is harmless while its string stays, but changing a field's string
 * cuts off scenes that use it.
 */
#include "engine/core/registry.h"
#include "game/audio/audio_script.h"
#include "game/horse/horse.h"

namespace game {

// The classes name this function a friend because many of the members listed are private or
// protected; a new component with hidden members needs the same declaration.
void registerHorseTypes() {
  // Most of these members are declared in JoystickBase, yet they are listed through the concrete
  // class, since only the two variants are registered. A scene must wire player and MainCamera,
  // which the stick uses without a null test; Ring may stay empty. speed is state because
  // holdKnobAt() overwrites it from each step.
  engine::registerType<PlayerJoyStick>("PlayerJoyStick")
      .field("player", &PlayerJoyStick::player)
      .state("controller", &PlayerJoyStick::controller)
      .field("MainCamera", &PlayerJoyStick::MainCamera)
      .field("Ring", &PlayerJoyStick::Ring)
      .state("speed", &PlayerJoyStick::speed)
      .state("isMovingBackWard", &PlayerJoyStick::isMovingBackWard)
      .field("playerSpeed", &PlayerJoyStick::playerSpeed)
      .field("maxJoyDelta", &PlayerJoyStick::maxJoyDelta)
      .field("knobSize", &PlayerJoyStick::knobSize)
      .field("ringSize", &PlayerJoyStick::ringSize)
      .state("joystickOrigionalpos", &PlayerJoyStick::joystickOrigionalpos)
      .state("joyDelta", &PlayerJoyStick::joyDelta)
      .state("isJoyStickTouched", &PlayerJoyStick::isJoyStickTouched)
      .state("touchToWatch", &PlayerJoyStick::touchToWatch)
      .state("distanceSpeed", &PlayerJoyStick::distanceSpeed)
      .state("animIndex", &PlayerJoyStick::animIndex)
      .method("runIdleAnim", &PlayerJoyStick::runIdleAnim)
      .method("moveHorseWithRotation", &PlayerJoyStick::moveHorseWithRotation);
  // Repeats the shared members, so a new setting in JoystickBase has to be added to both lists.
  // This variant's own state is TouchPosition and fingerId, where the touch variant has
  // touchToWatch.
  engine::registerType<PlayerJoyStickMouse>("PlayerJoyStickMouse")
      .field("player", &PlayerJoyStickMouse::player)
      .state("isMovingBackWard", &PlayerJoyStickMouse::isMovingBackWard)
      .field("MainCamera", &PlayerJoyStickMouse::MainCamera)
      .field("Ring", &PlayerJoyStickMouse::Ring)
      .state("speed", &PlayerJoyStickMouse::speed)
      .field("playerSpeed", &PlayerJoyStickMouse::playerSpeed)
      .field("maxJoyDelta", &PlayerJoyStickMouse::maxJoyDelta)
      .field("knobSize", &PlayerJoyStickMouse::knobSize)
      .field("ringSize", &PlayerJoyStickMouse::ringSize)
      .state("joystickOrigionalpos", &PlayerJoyStickMouse::joystickOrigionalpos)
      .state("joyDelta", &PlayerJoyStickMouse::joyDelta)
      .state("isJoyStickTouched", &PlayerJoyStickMouse::isJoyStickTouched)
      .state("distanceSpeed", &PlayerJoyStickMouse::distanceSpeed)
      .state("animIndex", &PlayerJoyStickMouse::animIndex)
      .state("TouchPosition", &PlayerJoyStickMouse::TouchPosition)
      .state("controller", &PlayerJoyStickMouse::controller)
      .state("fingerId", &PlayerJoyStickMouse::fingerId)
      .method("runIdleAnim", &PlayerJoyStickMouse::runIdleAnim)
      .method("moveHorseWithRotation", &PlayerJoyStickMouse::moveHorseWithRotation);
  engine::registerType<RidingLayout>("RidingLayout")
      .field("Controls", &RidingLayout::Controls)
      .field("Buttons", &RidingLayout::Buttons)
      .field("Bars", &RidingLayout::Bars)
      .state("mirrored", &RidingLayout::mirrored_);
  engine::registerType<JoystickPicker>("JoystickPicker")
      .field("TouchKnob", &JoystickPicker::TouchKnob)
      .field("MouseKnob", &JoystickPicker::MouseKnob);
  // All four objects must be wired: onStart() and onFrame() use them without a null test. The
  // audio script is state because onStart() finds it by itself.
  engine::registerType<ClickListeners>("ClickListeners")
      .field("JumpButton", &ClickListeners::JumpButton)
      .field("Controls", &ClickListeners::Controls)
      .field("Pause", &ClickListeners::Pause)
      .field("PauseObj", &ClickListeners::PauseObj)
      .state("mAudioScript", &ClickListeners::mAudioScript)
      .method("JumpAnimStop", &ClickListeners::JumpAnimStop);
  // No fields here: the pace is measured anew from the horse's movement, so a scene has nothing to
  // set.
  engine::registerType<GaitPace>("GaitPace").state("pace", &GaitPace::pace_);
  engine::registerType<JumpLift>("JumpLift")
      .field("height", &JumpLift::height)
      .field("cameraDip", &JumpLift::cameraDip)
      .state("inFlight", &JumpLift::inFlight_)
      .method("JumpTakeOff", &JumpLift::JumpTakeOff);
}

}  // namespace game
