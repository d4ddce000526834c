// What every screen does when its scene starts: find the scene's sound board and subscribe its
// handlers to its buttons. A missing object or component stops the calling step at that point
// (engine/core/ref.h), so buttons after it stay unwired.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "game/audio/audio_script.h"
#include "game/ui/dialog_button.h"

namespace game {

// The AudioScript on the scene object named "HudCamera".
inline engine::Ref<AudioScript> findSoundBoard() {
  return engine::scene().find("HudCamera")->getComponent<AudioScript>();
}

template <class Screen>
using ButtonHandler = void (Screen::*)(engine::GameObject&);

// Subscribes the press handler, then the release handler, to the button's DialogButton.
template <class Screen>
void wireButton(const engine::Ref<engine::GameObject>& button, Screen& screen,
                ButtonHandler<Screen> press, ButtonHandler<Screen> release) {
  auto dialogButton = button->getComponent<DialogButton>();
  dialogButton->TouchDown_Click_Event.subscribe(screen, press);
  dialogButton->TouchUp_Click_Event.subscribe(screen, release);
}

}  // namespace game
