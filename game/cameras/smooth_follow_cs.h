// SmoothFollowCS: the riding camera. After every frame's per-frame steps it stands `distance`
// units behind its target along a damped heading and `height` units above it with damped
// height, looking at the target. Only the target's heading counts, never its pitch or roll;
// the horizontal place is exact every frame, so the camera lags only in angle and height.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class SmoothFollowCS : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;

  void onAfterFrame() override;
};

}  // namespace game
