#include "game/horse/gait_pace.h"

#include <cmath>

#include "engine/animation/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/services.h"

namespace game {
namespace {

// Seconds over which the measured speed settles: long enough to hide a frame's jitter, short
// enough that the legs keep up with the stick.
constexpr float kSmoothing = 0.08f;

}  // namespace

void GaitPace::onFrame() {
  const float dt = engine::deltaTime();
  const engine::Vec3 at = transform().position();
  if (last_ && dt > 0.0f) {
    engine::Vec3 moved = (at - *last_) / dt;
    moved.y = 0.0f;
    velocity_ += (moved - velocity_) * std::min(1.0f, dt / kSmoothing);
  }
  last_ = at;

  auto anim = getComponent<engine::Animation>();
  const std::string& clip = anim->playingClip();
  if (clip.empty()) return;
  // A smaller horse (a pony) covers less ground in a stride.
  const float keyed = anim->clipGroundSpeed(clip) * transform().lossyScale().z;
  if (keyed <= 0.0f) return;
  const float along = glm::dot(velocity_, transform().forward());
  pace_ = along / keyed;
  anim->setSpeed(clip, pace_);
}

}  // namespace game
