// CameraMove: an orbit camera for scenes that want zoom. A one-finger drag or a drag with the
// primary mouse button held orbits the target; a two-finger pinch or the scroll wheel zooms.
// The camera turns at once and glides toward its orbit position at `cameraSpeed` per second
// (0: it never moves). The pitch itself is limited to [yMinLimit, yMaxLimit]; the distance is
// clamped to [minDistance, maxDistance] at the start of each frame, before the pinch.
// It does nothing without a target or without a Camera component on its object.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace game {

void registerCameraTypes();

class CameraMove : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 0.0f;
  int cameraSpeed = 0;
  float xSpeed = 75.0f;
  float ySpeed = 75.0f;
  float pinchSpeed = 0.0f;
  int yMinLimit = 10;
  int yMaxLimit = 80;
  float minDistance = 0.5f;
  float maxDistance = 1.5f;

  void onStart() override;
  void onFrame() override;

 private:
  friend void registerCameraTypes();
  static float ClampAngle(float angle, float min, float max);

  float lastDist = 0.0f;  // finger spread at the last pinch step, pixels
  float curDist = 0.0f;   // finger spread at this pinch step, pixels
  float x = 0.0f;         // heading, degrees
  float y = 0.0f;         // pitch, degrees, limited
  engine::Touch touch;
};

}  // namespace game
