#include "engine/core/registry.h"
#include "game/audio/audio_script.h"
#include "game/screens/screens.h"

namespace game {

void registerScreenTypes() {
  engine::registerType<OkButton>("OkButton")
      .field("OKbutton", &OkButton::OKbutton)
      .field("Objective", &OkButton::Objective)
      .state("mAudioScript", &OkButton::mAudioScript);
}

}  // namespace game
