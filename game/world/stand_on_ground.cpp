/*
 * Casts one ray down past the object and takes only the height from the hit.
 */
#include "game/world/stand_on_ground.h"

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"

namespace game {

void StandOnGround::onStart() {
  engine::Transform& t = transform();
  const engine::Vec3 at = t.position();
  const auto hit =
      engine::raycast(at + engine::Vec3(0.0f, reach, 0.0f), {0.0f, -1.0f, 0.0f}, 2.0f * reach);
  // With no hit the authored height stays.
  if (hit) t.setPosition({at.x, hit->point.y, at.z});
}

}  // namespace game
