// Screen-size adaptation: interface laid out for a 960x640 reference screen is stretched
// horizontally by the ratio of the screen's aspect to the reference aspect.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/scene_components.h"

namespace game {

// v × (W ÷ H) ÷ (Wr ÷ Hr), computed in single precision as v × Hr ÷ Wr × W ÷ H.
float adaptToScreen(float v, int screenWidth, int screenHeight, int referenceWidth,
                    int referenceHeight);

// Replaces the local x scale and/or x position by their adapted values (scale first).
void adaptTransform(engine::Transform& t, bool scale, bool position, int referenceWidth,
                    int referenceHeight);

class MultiResGameObject : public engine::Component {
 public:
  bool MultiresPosition = true;
  bool MultiresScale = true;
  engine::Ref<engine::Camera> camera;
  int DefaultScreenWidth = 960;
  int DefaultScreenHeight = 640;
  bool isBackground = false;

  void onStart() override;
  // Stretches the object's sprite so that it exactly covers the camera's view.
  void ResizeSpriteToScreen();
};

class MultiresolutionObject : public engine::Component {
 public:
  void onStart() override;

 private:
  friend void registerUiTypes();
  engine::Ref<engine::ScreenImage> texture;
};

}  // namespace game
