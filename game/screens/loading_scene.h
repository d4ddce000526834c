// LoadingScene: the first scene's screen; it moves on to the main menu 1.5 s after it starts.
#pragma once
#include "engine/core/component.h"

namespace game {

class LoadingScene : public engine::Component {
 public:
  void onStart() override;
  // Loads "MainMenuScene"; called by the delayed call named "LoadingUp".
  void LoadingUp();
};

}  // namespace game
