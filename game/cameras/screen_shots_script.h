// ScreenShotsScript: a developer aid. Every frame in which the F key is held it logs
// "Screen Shot" and asks for a capture into "Screenshot.png" at four times the screen size,
// each capture overwriting the last.
#pragma once
#include "engine/core/component.h"

namespace game {

class ScreenShotsScript : public engine::Component {
 public:
  void onFrame() override;
};

}  // namespace game
