#include "game/world/fall_rescue.h"

#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {
namespace {

std::string place(engine::Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

}  // namespace

void FallRescue::onStart() {
  controller = getComponent<engine::CharacterController>();
  lastStood = transform().position();
  previous = lastStood;
}

// After the physics step, so this frame's fall is already known.
void FallRescue::onAfterFrame() {
  const engine::Vec3 now = transform().position();
  const engine::Vec3 travelled{now.x - previous.x, 0.0f, now.z - previous.z};
  previous = now;
  if (controller->isGrounded()) {
    // Only where there is ground under its middle and a radius ahead: not while its rounded
    // bottom rolls off an edge, so the place it is put back on holds it.
    const float reach = controller->stepOffset;
    auto groundUnder = [&](engine::Vec3 p) {
      return engine::raycast(p + engine::Vec3(0.0f, reach, 0.0f), {0.0f, -1.0f, 0.0f}, 2.0f * reach)
          .has_value();
    };
    const float moved = glm::length(travelled);
    const engine::Vec3 ahead = moved > 1e-4f ? now + travelled * (controller->radius / moved) : now;
    if (groundUnder(now) && groundUnder(ahead)) lastStood = now;
    return;
  }
  if (now.y > lastStood.y - fallDistance) return;
  engine::logWarning(gameObject().name() + " fell off the world in " + gameObject().scene().name() +
                     " at " + place(now) + "; put back at " + place(lastStood));
  controller->placeAt(lastStood);
}

}  // namespace game
