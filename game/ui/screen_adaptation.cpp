#include "game/ui/screen_adaptation.h"

#include <algorithm>

#include "engine/core/services.h"

namespace game {

// A value of 1 on a 1920x1080 screen against 960x640 goes through 640, 0.667 and 1280 and ends
// near 1.185; a 3:2 screen gives the value back, apart from rounding.
float adaptToScreen(float v, int screenWidth, int screenHeight, int referenceWidth,
                    int referenceHeight) {
  const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  const float Wr = static_cast<float>(referenceWidth), Hr = static_cast<float>(referenceHeight);
  const float t1 = v * Hr;
  const float t2 = t1 / Wr;
  const float t3 = W * t2;
  return t3 / H;
}

void adaptTransform(engine::Transform& t, bool scale, bool position, int referenceWidth,
                    int referenceHeight) {
  const engine::Screen& s = engine::screen();
  if (scale) {
    // Both axes by the same factor, so round stays round: pictures keep the size they have on
    // the reference screen and shrink only where the screen is narrower, as far as the
    // positions close in. (Stretching x alone drew every round button as an oval.)
    const float factor =
        std::min(1.0f, adaptToScreen(1.0f, s.width, s.height, referenceWidth, referenceHeight));
    engine::Vec3 v = t.localScale();
    v.x *= factor;
    v.y *= factor;
    t.setLocalScale(v);
  }
  if (position) {
    engine::Vec3 v = t.localPosition();
    v.x = adaptToScreen(v.x, s.width, s.height, referenceWidth, referenceHeight);
    t.setLocalPosition(v);
  }
}

void MultiResGameObject::onStart() {
  engine::screen().requested = engine::Orientation::LandscapeLeft;
  if (!camera) camera = engine::Camera::main();
  // Covering the view already accounts for the aspect ratio, so adapting as well would stretch the
  // background a second time.
  if (isBackground) {
    ResizeSpriteToScreen();
    return;
  }
  adaptTransform(transform(), MultiresScale, MultiresPosition, DefaultScreenWidth,
                 DefaultScreenHeight);
}

void MultiResGameObject::ResizeSpriteToScreen() {
  auto* renderer = gameObject().findComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
  const engine::Vec2 size = renderer->spriteSize();
  // orthographicSize is half the view's height, so 5 means a view 10 high and, on a 1920x1080
  // screen, about 17.78 wide.
  const float s = camera->orthographicSize;
  const float worldHeight = s + s;
  const engine::Screen& screen = engine::screen();
  const float worldWidth =
      (worldHeight / static_cast<float>(screen.height)) * static_cast<float>(screen.width);
  transform().setLocalScale({worldWidth / size.x, worldHeight / size.y, 1.0f});
}

void MultiresolutionObject::onStart() {
  texture = getComponent<engine::ScreenImage>();
}

}  // namespace game
