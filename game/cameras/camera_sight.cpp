#include "game/cameras/camera_sight.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/render/scene_components.h"

namespace game {
namespace {

bool partOf(const engine::Collider& collider, const engine::Transform& target) {
  for (const engine::Transform* t = &collider.transform(); t; t = t->parent()) {
    if (t == &target) return true;
  }
  return false;
}

// The first hit along the ray that is not the target's own collider. A ray that starts inside
// a shape does not hit it, so each of the target's colliders is stepped into and passed.
std::optional<engine::RaycastHit> firstObstacle(engine::Vec3 origin, engine::Vec3 direction,
                                                float length, std::uint32_t mask,
                                                const engine::Transform& target) {
  constexpr float kStepInside = 1e-3f;
  constexpr int kMostOwnColliders = 8;
  float travelled = 0.0f;
  for (int i = 0; i < kMostOwnColliders && travelled < length; ++i) {
    auto hit = engine::raycast(origin + direction * travelled, direction, length - travelled, mask);
    if (!hit) return std::nullopt;
    if (!partOf(*hit->collider, target)) {
      hit->distance += travelled;
      return hit;
    }
    travelled += hit->distance + kStepInside;
  }
  return std::nullopt;
}

struct Sight {
  engine::Vec3 place;
  float across;  // how far out from the eye the camera stands, horizontally
};

Sight sightToward(engine::Vec3 eye, engine::Vec3 wanted, std::uint32_t mask,
                  const engine::Transform& target) {
  const engine::Vec3 toWanted = wanted - eye;
  const float length = glm::length(toWanted);
  engine::Vec3 place = wanted;
  if (length > 1e-4f) {
    const engine::Vec3 direction = toWanted / length;
    // Looking a gap beyond the wanted place keeps the camera as far from a wall behind it as
    // from one it was brought in by, so easing back out does not creep into the wall.
    if (auto hit = firstObstacle(eye, direction, length + kObstacleGap, mask, target)) {
      place = eye + direction * std::clamp(hit->distance - kObstacleGap, 0.0f, length);
    }
  }
  return {place, glm::length(engine::Vec2(place.x - eye.x, place.z - eye.z))};
}

}  // namespace

engine::Vec3 clearCameraPlace(const engine::Transform& camera, const engine::Transform& target,
                              engine::Vec3 wanted) {
  const auto* lens = camera.gameObject().findComponent<engine::Camera>();
  const std::uint32_t mask = lens ? static_cast<std::uint32_t>(lens->cullingMask) : ~0u;

  const engine::Vec3 eye = target.position() + engine::kUp * kSightHeight;
  const float wantedAcross = glm::length(engine::Vec2(wanted.x - eye.x, wanted.z - eye.z));
  Sight best = sightToward(eye, wanted, mask, target);
  // Brought in to less than half its way by something low (a fence, a bale), the camera looks
  // over it from the least height that sees about as far as from the highest; over a wall no
  // higher place gets it farther out, so it stays low. The least height, not a fixed step, so
  // that a camera settling downward rests on it instead of hopping.
  constexpr float kMostLift = 3.0f;
  constexpr float kWorthALift = 0.5f;
  if (best.across < 0.5f * wantedAcross) {
    const Sight top = sightToward(eye, wanted + engine::kUp * kMostLift, mask, target);
    if (top.across > best.across + kWorthALift) {
      best = top;
      float low = 0.0f, high = kMostLift;
      for (int i = 0; i < 8; ++i) {  // to about a centimetre
        const float lift = 0.5f * (low + high);
        const Sight s = sightToward(eye, wanted + engine::kUp * lift, mask, target);
        if (s.across >= top.across - kWorthALift) {
          high = lift;
          best = s;
        } else {
          low = lift;
        }
      }
    }
  }
  engine::Vec3 place = best.place;
  // Seen from just above the ground the near plane would cut into it.
  const engine::Vec3 probe = place + engine::kUp * kGroundClearance;
  if (auto below = firstObstacle(probe, -engine::kUp, 2.0f * kGroundClearance, mask, target)) {
    place.y = std::max(place.y, below->point.y + kGroundClearance);
  }
  return place;
}

void standCamera(engine::Transform& camera, const engine::Transform& target, engine::Vec3 wanted) {
  camera.setPosition(clearCameraPlace(camera, target, wanted));
  camera.lookAt(target.position(), engine::kUp);
}

}  // namespace game
