/*
 * Gathers the registration of each area's component types behind one call, so a new area needs its
 * header included and its register function called here.
 */
#include "game/game_types.h"

#include "game/audio/audio_script.h"
#include "game/cameras/cameras.h"
#include "game/horse/horse.h"
#include "game/screens/screens.h"
#include "game/state/state.h"
#include "game/text/text.h"
#include "game/ui/ui.h"
#include "game/world/world.h"

namespace game {

void registerGameTypes() {
  registerStateTypes();
  registerAudioTypes();
  registerHorseTypes();
  registerWorldTypes();
  registerCameraTypes();
  registerUiTypes();
  registerScreenTypes();
  registerTextTypes();
}

}  // namespace game
