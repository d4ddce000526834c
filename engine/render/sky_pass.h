// SkyPass: fills every pixel the opaque geometry left empty with the sky (gradient, sun and
// clouds, or a panorama texture), fading into the fog at the horizon. Internal to the
// renderer; drawn after the opaque meshes so hidden sky pixels are never shaded.
#pragma once
#include "engine/core/expected.h"
#include "engine/render/gl_state.h"
#include "engine/render/render_context.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

namespace engine {

class SkyPass {
 public:
  SkyPass() = default;
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;
  ~SkyPass();

  // Starts building the programs; finish() waits for them (before the first draw).
  void init();
  Expected<bool> finish();
  // panorama: GL texture of the sky's texture, 0 for the procedural sky. Samples texture unit
  // 0 with whatever sampler is bound there (the renderer's repeating one).
  void draw(const CameraContext& camera, const RenderFrame& frame, unsigned panorama, GlState& gl,
            RenderStats& stats);

 private:
  static constexpr int kColumns = 32, kRows = 20;
  struct Variant {
    ShaderProgram program;
    int forward = -1, right = -1, up = -1, topColor = -1, horizonColor = -1;
    int sunDirection = -1, sunColor = -1, fogColor = -1, sky = -1, sunScreen = -1, texture = -1;
  };
  Variant procedural_, panorama_;
  Texture clouds_;  // tiling noise: clouds cost one texture read a pixel, not a noise sum
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int indexCount_ = 0;
};

}  // namespace engine
