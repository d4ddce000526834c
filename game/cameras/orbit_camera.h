// OrbitCamera: the level's free-look camera. A one-finger drag turns the requested heading
// and pitch (and sets StaticVariables::isTouchScreen); the camera's angles follow them through
// critically damped smoothing, the smoothed pitch is limited to [yMinLimit, yMaxLimit], and
// the camera stays `distance` units from its target, looking at it, unless an obstacle brings
// it in (camera_sight.h). The requested pitch is not limited, so a drag past a limit must be
// undone in full before the camera moves again.
// Until the first drag it only listens and leaves the camera to the follow camera. Each time it
// takes the camera over (the first drag, or enabled again) it starts from where the camera
// stands, so the view never swings.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace game {

void registerCameraTypes();

class OrbitCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 10.0f;
  float xSpeed = 60.0f;
  float ySpeed = 30.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float smoothTime = 0.3f;

  void onStart() override;
  void onAfterFrame() override;

 private:
  friend void registerCameraTypes();
  static float ClampAngle(float angle, float min, float max);
  // Heading and pitch, requested and smoothed, of where the camera stands around the target.
  void takeView();

  float x = 0.0f;  // requested heading, degrees
  float y = 0.0f;  // requested pitch, degrees, not limited
  engine::Touch touch;
  float xSmooth = 0.0f;
  float ySmooth = 0.0f;
  float xVelocity = 0.0f;
  float yVelocity = 0.0f;
  engine::Vec3 posSmooth{0.0f};
  long placedFrame_ = -2;  // the frame it last placed the camera
};

}  // namespace game
