// Camera maths: view and projection matrices, viewports and screen/world conversions.
//
// Pure functions on a CameraView (pose, lens, viewport), with no GL, so cameras, touch picking
// and tests share one definition. Conventions: left-handed world (Y up, X right), the camera
// looks along its local +Z with +X on the right of the screen; projections map to GL clip space
// (depth -1..1). Screen pixels have their origin at the bottom left; viewports are normalised
// (0..1 of the screen, x, y, width, height from the bottom left).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalised x, y, width, height
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

glm::vec3 cameraForward(const CameraView& camera);
glm::vec3 cameraRight(const CameraView& camera);
glm::vec3 cameraUp(const CameraView& camera);

glm::mat4 viewMatrix(const CameraView& camera);
// aspect: width over height of the camera's viewport in pixels.
glm::mat4 projectionMatrix(const CameraView& camera, float aspect);

// The part of a screen (framebuffer) of the given size that the camera's viewport covers, in
// pixels; a viewport reaching off the screen is cut at its edges.
PixelRect viewportPixels(const CameraView& camera, glm::ivec2 screenSize);
// Width over height of the whole viewport, in pixels: the aspect its projection uses.
float viewportAspect(const CameraView& camera, glm::ivec2 screenSize);

// The ray from the near plane through a screen pixel (origin bottom left), in world space.
Ray screenPointToRay(const CameraView& camera, glm::vec2 screenPixel, glm::vec2 screenSize);

// x, y: the pixel a world point lands on; z: its distance in front of the camera along the
// camera's forward axis (negative behind the camera, where x and y are meaningless).
glm::vec3 worldToScreenPoint(const CameraView& camera, glm::vec3 world, glm::vec2 screenSize);

}  // namespace engine
