// DialogButton: the one button of the game. It turns touches (where the engine says the player
// steers by touch) or the left mouse button (everywhere else) on its sprite object into a press
// event and a release event, with a springy shrink while pressed (a plain one with reduce
// motion) and, optionally, a pressed sprite. It plays no sound and does nothing else: screens
// subscribe handlers to its events.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/scene_components.h"
#include "game/ui/button_event.h"

namespace game {

class DialogButton : public engine::Component {
 public:
  std::shared_ptr<const engine::SpriteAsset> texture1;
  std::shared_ptr<const engine::SpriteAsset> texture2;
  ButtonEvent TouchUp_Click_Event;
  ButtonEvent TouchDown_Click_Event;
  bool hasTexture = false;
  engine::Ref<engine::Camera> cam;
  float offsetX = 0.5f;
  float offsetY = 0.5f;
  int Tagging = 0;
  bool MultiresPosition = true;
  bool MultiresScale = true;
  int DefaultScreenHeight = 640;
  int DefaultScreenWidth = 960;

  void onStart() override;
  void onFrame() override;

  void SetActive(bool s) { isActive = s; }
  bool GetActive() const { return isActive; }
  // Pressed and not yet released (a slider follows the finger while its track is held).
  bool isHeld() const { return isTouchDown; }
  void SetDisable(bool s) { disabled = s; }
  bool isDisabled() const { return disabled; }
  void Normal();
  void Selected();
  void makeMultiresolution(bool scale, bool position);
  // A press and a release as a finger's or the mouse's (the menu focus's keys use them).
  void press();
  void release();

 private:
  friend void registerUiTypes();
  void touchPath();
  void mousePath();
  // The collider first hit along a ray from the camera through a screen point, if any.
  engine::GameObject* firstHit(engine::Vec3 pixel) const;
  void tweenTo(float x, float y);

  bool isTouchDown = false;
  bool isActive = true;
  bool disabled = false;
  engine::Ref<engine::SpriteRenderer> render;
  engine::Ref<engine::Transform> selected;
  float px = 0.0f;
  float py = 0.0f;
};

}  // namespace game
