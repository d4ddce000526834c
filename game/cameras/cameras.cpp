/*
 * Registers five camera-related component types with the engine's registry, tying string names to
 * member pointers for the three that list members.
 */
#include "game/cameras/cameras.h"

#include "engine/core/registry.h"

namespace game {

// Each string repeats its member's C++ name, but the compiler checks only the pointer: after a
// rename the old string still compiles, so the two must be kept in step by hand.
void registerCameraTypes() {
  engine::registerType<SmoothFollowCS>("SmoothFollowCS")
      .field("target", &SmoothFollowCS::target)
      .field("distance", &SmoothFollowCS::distance)
      .field("height", &SmoothFollowCS::height)
      .field("heightDamping", &SmoothFollowCS::heightDamping)
      .field("rotationDamping", &SmoothFollowCS::rotationDamping);
  engine::registerType<OrbitCamera>("OrbitCamera")
      .field("target", &OrbitCamera::target)
      .field("distance", &OrbitCamera::distance)
      .field("xSpeed", &OrbitCamera::xSpeed)
      .field("ySpeed", &OrbitCamera::ySpeed)
      .field("yMinLimit", &OrbitCamera::yMinLimit)
      .field("yMaxLimit", &OrbitCamera::yMaxLimit)
      .state("x", &OrbitCamera::x)
      .state("y", &OrbitCamera::y)
      .field("smoothTime", &OrbitCamera::smoothTime)
      .state("xSmooth", &OrbitCamera::xSmooth)
      .state("ySmooth", &OrbitCamera::ySmooth)
      .state("xVelocity", &OrbitCamera::xVelocity)
      .state("yVelocity", &OrbitCamera::yVelocity)
      .state("posSmooth", &OrbitCamera::posSmooth);
  // lastDist, curDist, x and y are private, and their addresses can be taken here only because
  // CameraMove names this function a friend; moved into another function, these lines would not
  // compile. The public settings go through field, the private running values through state, and
  // the touch member is not registered.
  engine::registerType<CameraMove>("CameraMove")
      .field("target", &CameraMove::target)
      .field("distance", &CameraMove::distance)
      .field("cameraSpeed", &CameraMove::cameraSpeed)
      .field("xSpeed", &CameraMove::xSpeed)
      .field("ySpeed", &CameraMove::ySpeed)
      .field("pinchSpeed", &CameraMove::pinchSpeed)
      .state("lastDist", &CameraMove::lastDist)
      .state("curDist", &CameraMove::curDist)
      .field("yMinLimit", &CameraMove::yMinLimit)
      .field("yMaxLimit", &CameraMove::yMaxLimit)
      .field("minDistance", &CameraMove::minDistance)
      .field("maxDistance", &CameraMove::maxDistance)
      .state("x", &CameraMove::x)
      .state("y", &CameraMove::y);
  // This type and the next are registered by name alone, with no members listed.
  engine::registerType<RidingCameraChoice>("RidingCameraChoice");
  engine::registerType<ScreenShotsScript>("ScreenShotsScript");
}

}  // namespace game
