/*
 * Tests for a held key rather than a fresh press, so one long press requests many captures.
 */
#include "game/cameras/screen_shots_script.h"

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/render/screenshot.h"

namespace game {

void ScreenShotsScript::onFrame() {
  if (engine::input().keyHeld("f")) {
    engine::logInfo("Screen Shot");
    engine::captureScreenshot("Screenshot.png", 4);
  }
}

}  // namespace game
