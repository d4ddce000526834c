// SkyPass: fills every pixel the opaque geometry left empty with the sky (gradient, sun and
// clouds, or a panorama texture), fading into the fog at the horizon. Internal to the
// renderer; drawn after the opaque meshes so hidden sky pixels are never shaded.
#pragma once
#include "engine/core/expected.h"
#include "engine/render/gl_state.h"
#include "engine/render/render_context.h"
#include "engine/render/shader_program.h"

namespace engine {

class SkyPass {
 public:
  SkyPass() = default;
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;
  ~SkyPass();

  Expected<bool> init();
  // panorama: GL texture of the sky's texture, 0 for the procedural sky.
  void draw(const CameraContext& camera, const RenderFrame& frame, unsigned panorama, GlState& gl,
            RenderStats& stats);

 private:
  ShaderProgram program_;
  unsigned vertexArray_ = 0;
  int forward_ = -1, right_ = -1, up_ = -1, topColor_ = -1, horizonColor_ = -1;
  int sunDirection_ = -1, sunColor_ = -1, fogColor_ = -1, sky_ = -1, panorama_ = -1;
  int usePanorama_ = -1;
};

}  // namespace engine
