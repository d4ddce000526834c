// CarrotPointer: an arrow at the edge of the screen toward the nearest carrot not yet
// collected, shown only while no carrot is in view, so a rider who sees none knows which way
// to turn. It sits on the interface (inside the bars the level controller hides while a dialog
// is open or the horse rears) and hides itself when no carrot is left or the riding camera is
// off (the win's side camera). Carrots are the scene's CarrotBehaviour objects at the start.
//
// The arrow goes on an ellipse inset from the screen's edges by `edgeMargin` of the screen's
// height, along the line from the centre toward the carrot as the riding camera sees it, so
// it keeps its place on any screen shape; its sprite is drawn pointing to the right.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/scene_components.h"

namespace game {

void registerUiTypes();

// Where the arrow goes for a target that lies along `sight` from the camera, in the camera's
// own axes (x right, y up, z forward): a pixel on the inset ellipse and the arrow's angle in
// radians, counter-clockwise from the screen's right. A target on the line of sight points
// down (behind the rider).
struct PointerPlace {
  engine::Vec2 pixel{0.0f};
  float angle = 0.0f;
};
PointerPlace placePointer(engine::Vec3 sight, engine::Vec2 screenSize, float margin);

// Whether a screen point (x, y pixels, z its depth in front of the camera) lies on the screen.
bool onScreen(engine::Vec3 screenPoint, engine::Vec2 screenSize);

class CarrotPointer : public engine::Component {
 public:
  engine::Ref<engine::Camera> MainCamera;  // the riding camera
  engine::Ref<engine::Camera> HudCamera;   // the interface camera that draws the arrow
  engine::Ref<engine::GameObject> Player;  // "nearest" is measured from the horse
  float edgeMargin = 0.3f;     // arrow centre from the edge, share of screen height: round the
                               // horse, clear of the stick and the buttons at the screen's edges
  float viewDistance = 70.0f;  // farther carrots do not count as seen

  void onStart() override;
  void onFrame() override;

  // The carrot the arrow points to this frame, or null when it is hidden.
  engine::GameObject* target() const { return target_; }

 private:
  friend void registerUiTypes();
  bool inView(const engine::GameObject& carrot) const;

  engine::Ref<engine::SpriteRenderer> arrow;
  std::vector<engine::Ref<engine::GameObject>> carrots;
  engine::GameObject* target_ = nullptr;
};

}  // namespace game
