#include "game/horse/jump_lift.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/physics/colliders.h"
#include "game/audio/audio_script.h"
#include "game/cameras/smooth_follow_cs.h"
#include "game/horse/gait_pace.h"

namespace game {
namespace {

constexpr int kLandingSound = 3;

}  // namespace

void JumpLift::onStart() {
  mAudioScript = engine::scene().find("HudCamera")->getComponent<AudioScript>();
}

void JumpLift::JumpTakeOff() {
  auto controller = getComponent<engine::CharacterController>();
  if (controller->gravity <= 0.0f || height <= 0.0f) return;
  // The top of a throw against gravity g at speed v is v^2 / 2g.
  controller->launch(std::sqrt(2.0f * controller->gravity * height));
  carried_ = getComponent<GaitPace>()->groundVelocity();
  last_ = transform().position();
  inFlight_ = true;
  leftGround_ = false;
}

void JumpLift::onFrame() {
  if (!inFlight_) return;
  auto controller = getComponent<engine::CharacterController>();
  if (!controller->isGrounded()) leftGround_ = true;
  if (leftGround_ && controller->isGrounded()) {
    land();
    return;
  }
  // Whatever moved the horse since the last frame, it goes at least as fast as it took off.
  const float dt = engine::deltaTime();
  const float speed = glm::length(carried_);
  if (speed > 0.0f && dt > 0.0f) {
    const engine::Vec3 way = carried_ / speed;
    const float done = glm::dot(transform().position() - last_, way);
    if (done < speed * dt) controller->move(way * (speed * dt - done));
  }
  last_ = transform().position();
}

void JumpLift::land() {
  inFlight_ = false;
  mAudioScript->playMusic(kLandingSound);
  if (engine::Ref<engine::GameObject> camera = engine::scene().findWithTag("MainCamera")) {
    if (auto* follow = camera->findComponent<SmoothFollowCS>()) follow->dip(cameraDip);
  }
}

}  // namespace game
