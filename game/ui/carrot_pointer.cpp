/*
 * Points an arrow toward the nearest carrot left in the scene. The carrots are gathered once at
 * the start, and each frame begins with the arrow off, which is turned on only after the checks
 * have passed. The direction is taken in the riding camera's axes, placePointer() turns it into a
 * pixel and an angle, and the interface camera turns that pixel into the arrow's world position.
 */
#include "game/ui/carrot_pointer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "game/world/carrot_behaviour.h"

namespace game {

PointerPlace placePointer(engine::Vec3 sight, engine::Vec2 screenSize, float margin) {
  engine::Vec2 d(sight.x, sight.y);
  // A zero d would make the length below zero and the reach infinite.
  if (glm::length(d) < 1e-4f) d = {0.0f, -1.0f};
  const engine::Vec2 half = screenSize * 0.5f;
  // Held to at least 1 pixel, so a margin of half the screen or more cannot give a zero or
  // negative radius.
  const engine::Vec2 radii = glm::max(half - engine::Vec2(margin), engine::Vec2(1.0f));
  // The ray from the centre along d meets the ellipse x²/a² + y²/b² = 1 at this length.
  const float reach = 1.0f / glm::length(d / radii);
  // On a 960 by 640 screen with margin 192 the radii are 288 and 128, so d = (2, 0) has reach 144
  // and gives pixel (768, 320) at angle 0.
  return {half + d * reach, std::atan2(d.y, d.x)};
}

bool onScreen(engine::Vec3 p, engine::Vec2 size) {
  // The depth test is needed because a point behind the camera can still project to x and y inside
  // the screen.
  return p.z > 0.0f && p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= size.y;
}

void CarrotPointer::onStart() {
  arrow = getComponent<engine::SpriteRenderer>();
  for (const auto& o : gameObject().scene().objects()) {
    if (o->findComponent<CarrotBehaviour>()) carrots.push_back(o->ref());
  }
}

bool CarrotPointer::inView(const engine::GameObject& carrot) const {
  const engine::Vec3 at = carrot.transform().position();
  if (glm::length(at - MainCamera->transform().position()) > viewDistance) return false;
  const engine::Screen& s = engine::screen();
  return onScreen(MainCamera->worldToScreenPoint(at),
                  {static_cast<float>(s.width), static_cast<float>(s.height)});
}

void CarrotPointer::onFrame() {
  target_ = nullptr;
  arrow->setEnabled(false);
  if (!MainCamera->gameObject().activeInHierarchy()) return;
  const engine::Vec3 rider = Player->transform().position();
  float best = 0.0f;
  for (const auto& c : carrots) {
    if (!c || c->destroyRequested() || !c->activeInHierarchy()) continue;
    if (inView(*c)) return;
    const engine::Vec3 d = c->transform().position() - rider;
    // Squared distance over the ground: height is left out, and squares sort the same way without
    // a root.
    const float distance = d.x * d.x + d.z * d.z;
    if (!target_ || distance < best) {
      target_ = &*c;
      best = distance;
    }
  }
  if (!target_) return;

  const engine::Transform& eye = MainCamera->transform();
  // The inverse rotation turns the world offset into the camera's own axes, as placePointer()
  // expects.
  const engine::Vec3 sight =
      glm::inverse(eye.rotation()) * (target_->transform().position() - eye.position());
  const engine::Screen& s = engine::screen();
  const float height = static_cast<float>(s.height);
  const PointerPlace place =
      placePointer(sight, {static_cast<float>(s.width), height}, edgeMargin * height);
  const engine::Vec3 world = HudCamera->screenPointToRay({place.pixel, 0.0f}).origin;
  engine::Transform& t = transform();
  // The arrow keeps its own z, so its depth within the interface does not change.
  t.setPosition({world.x, world.y, t.position().z});
  t.setRotation(engine::quatFromEuler({0.0f, 0.0f, glm::degrees(place.angle)}));
  arrow->setEnabled(true);
}

}  // namespace game
