// MenuFocus: the menus by keys or a gamepad. The arrow keys (the pad's d-pad or stick) move a
// focus to the nearest shown button that way, Tab (shift+Tab) to the next (previous) in
// reading order; Enter or space (the pad's A) presses the focused button as a click would,
// down on the key's press and up on its release. It reaches every shown, enabled DialogButton
// of the scene, so a new screen needs nothing of its own.
//
// The focus shows (the button's sprite glows) from the first such key until the mouse or a
// finger presses; the first key only shows it, on the button nearest the middle of the
// screen, unless the screen has a single button, which Enter then presses at once. While a riding
// stick shows, the arrows ride and space jumps, so the focus stays hidden.
//
//   engine.addSystem(engine::System::Phase::Simulation, &focus);  // after the ad overlay
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/scene_components.h"

namespace game {

class DialogButton;

class MenuFocus : public engine::System {
 public:
  void run(engine::Engine& engine) override;
  void sceneChanged(engine::Engine& engine) override;
  // The focused button's path while the focus shows, else empty (for state dumps).
  std::string shownPath() const;

 private:
  void show(DialogButton* button);
  void hide();
  void glow(double now);

  engine::Ref<DialogButton> focused_;
  engine::Ref<DialogButton> pressed_;  // pressed by key, waiting for the key's release
  engine::Ref<engine::SpriteRenderer> lit_;
  engine::Vec4 litColor_{1.0f};
  bool shown_ = false;
  bool padLeaning_ = false;  // the pad's stick is out of its middle: one move per lean
};

}  // namespace game
