// Cameras: the riding camera, the two orbit cameras, the riding hand-over and the screenshot key.
//   SmoothFollowCS     keeps the camera behind and above its target, damping heading and height
//   OrbitCamera        the level's free-look camera: one-finger drag orbits the target
//   CameraMove         an orbit camera with pinch and mouse-wheel zoom and a glide speed
//   RidingCameraChoice hands the camera between the first two where no level controller does
//   ScreenShotsScript  while F is held, saves "Screenshot.png" at four times the screen size
// Put them on camera objects and wire `target` in the scene. Nothing is reported: a missing
// target makes the step do nothing that frame.
#pragma once
#include "game/cameras/camera_move.h"
#include "game/cameras/orbit_camera.h"
#include "game/cameras/riding_camera_choice.h"
#include "game/cameras/screen_shots_script.h"
#include "game/cameras/smooth_follow_cs.h"

namespace game {

// Registers the camera components with their settings and derived state.
void registerCameraTypes();

}  // namespace game
