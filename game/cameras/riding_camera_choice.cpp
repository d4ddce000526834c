/*
 * Keeps nothing between frames: each one passes its own object to the shared choice.
 */
#include "game/cameras/riding_camera_choice.h"

#include "game/state/main_script.h"

namespace game {

void RidingCameraChoice::onFrame() {
  chooseRidingCamera(gameObject());
}

}  // namespace game
