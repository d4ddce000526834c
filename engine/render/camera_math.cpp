/*
 * Turns a CameraView and a screen size into matrices, pixel rectangles and picking rays.
 * Conversions in both directions between screen and world go through the same viewProjection, so a
 * ray cast through the pixel a point projects to passes through that point. The functions keep no
 * state and can be called in any order. Zero-sized viewports and unusable clip distances are
 * clamped, not reported.
 */
#include "engine/render/camera_math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

glm::vec2 viewportOrigin(const CameraView& camera, glm::vec2 screenSize) {
  return {camera.viewport.x * screenSize.x, camera.viewport.y * screenSize.y};
}

// The floor of one pixel keeps later divisions finite: a viewport of width 0 on an 800-pixel
// screen counts as 1 pixel wide.
glm::vec2 viewportExtent(const CameraView& camera, glm::vec2 screenSize) {
  return {std::max(camera.viewport.z * screenSize.x, 1.0f),
          std::max(camera.viewport.w * screenSize.y, 1.0f)};
}

glm::mat4 viewProjection(const CameraView& camera, glm::vec2 screenSize) {
  const glm::vec2 extent = viewportExtent(camera, screenSize);
  return projectionMatrix(camera, extent.x / extent.y) * viewMatrix(camera);
}

}  // namespace

glm::vec3 cameraForward(const CameraView& camera) {
  return camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 cameraRight(const CameraView& camera) {
  return camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 cameraUp(const CameraView& camera) {
  return camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::mat4 viewMatrix(const CameraView& camera) {
  // The inverse of the camera's rigid transform; scale never applies to cameras.
  const glm::mat3 worldFromCamera = glm::mat3_cast(glm::normalize(camera.rotation));
  // For a pure rotation the transpose is the inverse, which is why the quaternion is normalised
  // first.
  const glm::mat3 cameraFromWorld = glm::transpose(worldFromCamera);
  glm::mat4 view(cameraFromWorld);
  // Inverting "rotate, then move by position" gives "rotate back, then move by the rotated-back
  // position, negated", so the camera itself lands on the origin.
  view[3] = glm::vec4(-(cameraFromWorld * camera.position), 1.0f);
  return view;
}

glm::mat4 projectionMatrix(const CameraView& camera, float aspect) {
  const float nearClip = std::max(camera.nearClip, 1e-4f);
  // Far stays beyond near so the depth range never divides by zero: near 0.3 with far 0.1 gives
  // far 0.301.
  const float farClip = std::max(camera.farClip, nearClip + 1e-3f);
  aspect = std::max(aspect, 1e-4f);
  if (camera.orthographic) {
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
  }
  // At 0 or 180 degrees the tangent of the half angle is zero or unbounded and the matrix breaks
  // down.
  const float fov = glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f));
  return glm::perspectiveLH_NO(fov, aspect, nearClip, farClip);
}

PixelRect viewportPixels(const CameraView& camera, glm::ivec2 screenSize) {
  const glm::vec2 size(screenSize);
  const auto edge = [](float normalised, float pixels) {
    return static_cast<int>(std::lround(std::clamp(normalised, 0.0f, 1.0f) * pixels));
  };
  const glm::vec4 v = camera.viewport;
  PixelRect rect;
  rect.x = edge(v.x, size.x);
  rect.y = edge(v.y, size.y);
  // Rounding edges and subtracting, instead of rounding sizes, makes neighbouring viewports meet.
  // Two halves of a 101-pixel screen share edge 51 and get widths 51 and 50; rounding each width
  // would give 102 in total.
  rect.width = std::max(edge(v.x + v.z, size.x) - rect.x, 0);
  rect.height = std::max(edge(v.y + v.w, size.y) - rect.y, 0);
  return rect;
}

float viewportAspect(const CameraView& camera, glm::ivec2 screenSize) {
  const glm::vec2 extent = viewportExtent(camera, glm::vec2(screenSize));
  return extent.x / extent.y;
}

Ray screenPointToRay(const CameraView& camera, glm::vec2 screenPixel, glm::vec2 screenSize) {
  const glm::vec2 origin = viewportOrigin(camera, screenSize);
  const glm::vec2 extent = viewportExtent(camera, screenSize);
  // Viewport pixels map to -1..1: x = 600 in a full 800-pixel viewport gives 0.5.
  const glm::vec2 ndc = (screenPixel - origin) / extent * 2.0f - 1.0f;
  const glm::mat4 inverse = glm::inverse(viewProjection(camera, screenSize));
  const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // Dividing by w undoes the perspective; without it the points are not world positions.
  const glm::vec3 nearWorld = glm::vec3(nearPoint) / nearPoint.w;
  const glm::vec3 farWorld = glm::vec3(farPoint) / farPoint.w;
  return Ray{nearWorld, glm::normalize(farWorld - nearWorld)};
}

glm::vec3 worldToScreenPoint(const CameraView& camera, glm::vec3 world, glm::vec2 screenSize) {
  const glm::vec4 clip = viewProjection(camera, screenSize) * glm::vec4(world, 1.0f);
  // Under perspective, w is zero for a point level with the camera, so a tiny value stands in to
  // avoid dividing by zero.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const glm::vec2 pixel =
      viewportOrigin(camera, screenSize) + (ndc * 0.5f + 0.5f) * viewportExtent(camera, screenSize);
  const float depth = glm::dot(world - camera.position, cameraForward(camera));
  return {pixel, depth};
}

}  // namespace engine
