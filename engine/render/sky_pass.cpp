#include "engine/render/sky_pass.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shaders.h"

namespace engine {

SkyPass::~SkyPass() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

Expected<bool> SkyPass::init() {
  auto program = ShaderProgram::compile("sky", "", shaders::kSkyVertex, shaders::kSkyFragment);
  if (!program) return Error{program.error()};
  program_ = std::move(*program);
  forward_ = program_.uniform("uForward");
  right_ = program_.uniform("uRight");
  up_ = program_.uniform("uUp");
  topColor_ = program_.uniform("uTopColor");
  horizonColor_ = program_.uniform("uHorizonColor");
  sunDirection_ = program_.uniform("uSunDirection");
  sunColor_ = program_.uniform("uSunColor");
  fogColor_ = program_.uniform("uFogColor");
  sky_ = program_.uniform("uSky");
  panorama_ = program_.uniform("uPanorama");
  usePanorama_ = program_.uniform("uUsePanorama");
  // The triangle comes from gl_VertexID; WebGL still wants a vertex array bound.
  glGenVertexArrays(1, &vertexArray_);
  return true;
}

void SkyPass::draw(const CameraContext& camera, const RenderFrame& frame, unsigned panorama,
                   GlState& gl, RenderStats& stats) {
  gl.useProgram(program_.id());
  // Orthographic cameras have no view rays of their own; give them a 60 degree lens so the
  // sky still shows its gradient.
  const float fov =
      camera.orthographic ? glm::radians(60.0f) : 2.0f * std::atan(1.0f / camera.projection[1][1]);
  const float halfHeight = std::tan(fov * 0.5f);
  const glm::vec3 right = camera.right * halfHeight * camera.aspect;
  const glm::vec3 up = camera.up * halfHeight;
  glUniform3fv(forward_, 1, glm::value_ptr(camera.forward));
  glUniform3fv(right_, 1, glm::value_ptr(right));
  glUniform3fv(up_, 1, glm::value_ptr(up));
  glUniform3fv(topColor_, 1, glm::value_ptr(frame.sky.topColor));
  glUniform3fv(horizonColor_, 1, glm::value_ptr(frame.sky.horizonColor));
  const float length = glm::length(frame.light.direction);
  const glm::vec3 sunDirection =
      length > 1e-6f ? -frame.light.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  glUniform3fv(sunDirection_, 1, glm::value_ptr(sunDirection));
  glUniform3fv(sunColor_, 1, glm::value_ptr(frame.light.color));
  glUniform3fv(fogColor_, 1, glm::value_ptr(camera.fog.color));
  const glm::vec4 sky(glm::clamp(frame.sky.cloudCover, 0.0f, 1.0f),
                      static_cast<float>(std::fmod(frame.time, 100000.0)),
                      frame.sky.sun ? 1.0f : 0.0f, camera.fog.enabled ? 1.0f : 0.0f);
  glUniform4fv(sky_, 1, glm::value_ptr(sky));
  glUniform1i(panorama_, 0);
  glUniform1f(usePanorama_, panorama ? 1.0f : 0.0f);
  if (panorama) gl.bindTexture(panorama);

  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats.drawCalls += 1;
  stats.triangles += 1;
}

}  // namespace engine
