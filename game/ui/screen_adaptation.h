// Screen-size adaptation: interface laid out for a 960x640 reference screen keeps its places
// across the screen by the ratio of the screen's aspect to the reference aspect (positions
// spread or close in horizontally). Pictures keep their proportions: they are drawn at their
// reference size, or smaller by that ratio on a screen narrower than 3:2, so what is drawn
// (and hit) never reaches beyond where the stretched picture did. Backgrounds are stretched to
// cover the camera's view.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/scene_components.h"

namespace game {

// v × (W ÷ H) ÷ (Wr ÷ Hr), computed in single precision as v × Hr ÷ Wr × W ÷ H.
float adaptToScreen(float v, int screenWidth, int screenHeight, int referenceWidth,
                    int referenceHeight);

// Adapts the local scale (x and y alike, by the ratio when it is below 1) and/or the local x
// position (by the ratio), scale first.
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
