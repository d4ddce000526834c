// SmoothFollowCS: the riding camera. After every frame's per-frame steps it stands `distance`
// units behind its target along a damped heading and `height` units above it with damped
// height, looking at the target. Only the target's heading counts, never its pitch or roll;
// the horizontal place keeps up with the target every frame, so the camera lags only in angle
// and height. It never stands inside an obstacle (camera_sight.h): brought in by one, or given
// the camera back close by the free-look camera, it eases back out to `distance`. dip() sinks
// it briefly, as a landing jolts the rider. With reduce motion set it never dips and follows
// more gently (settings.h).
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
  // Sinks the camera by up to `depth` units and brings it back, over a third of a second.
  void dip(float depth);

 private:
  float behind_ = 0.0f;    // how far behind the target it stood last frame, horizontally
  long placedFrame_ = -1;  // the frame it last placed the camera; -1 before the first
  float dipDepth_ = 0.0f;
  float dipAge_ = 1e9f;     // seconds since the last dip began
  float dipOffset_ = 0.0f;  // how far it sank the camera last frame
};

}  // namespace game
