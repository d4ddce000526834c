// Internal to the renderer: what every pass needs to know about the camera being drawn.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_stats.h"

namespace engine {

struct CameraContext {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  bool orthographic = false;
  float aspect = 1.0f;
  PixelRect viewport;  // the whole viewport, possibly reaching off the screen
  PixelRect visible;   // its part on the screen
  Fog fog;             // switched off for orthographic cameras

  // Fog as the shaders take it: start, 1 / (end - start), on.
  glm::vec3 fogUniform() const {
    const float range = fog.end - fog.start;
    return {fog.start, range > 1e-4f ? 1.0f / range : 1e4f, fog.enabled ? 1.0f : 0.0f};
  }
};

}  // namespace engine
