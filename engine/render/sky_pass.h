// SkyPass: fills every pixel the opaque geometry left empty with the sky (gradient, sun and
// clouds, or a panorama texture), fading into the fog at the horizon. Internal to the
// renderer; drawn after the opaque meshes so hidden sky pixels are never shaded. With fog the
// sky below the horizon is the plain fog colour: the renderer clears to it, and only the parts
// of the sky's grid that reach above the horizon are drawn (a software renderer would test
// every hidden pixel of the rest against the depth buffer).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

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
  // The grid point's place on the screen, in clip space.
  static glm::vec2 cornerAt(int column, int row);
  // Fills the index buffer with the grid's cells to draw, given how the view rays' heights
  // change across the screen; with fog, only those reaching above the horizon.
  void selectCells(float forwardY, float rightY, float upY, bool fog);
  struct Variant {
    ShaderProgram program;
    int forward = -1, right = -1, up = -1, topColor = -1, horizonColor = -1;
    int sunDirection = -1, sunColor = -1, fogColor = -1, sky = -1, sunScreen = -1, texture = -1;
  };
  Variant procedural_, panorama_;
  Texture clouds_;  // tiling noise: clouds cost one texture read a pixel, not a noise sum
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<std::uint16_t> cells_;     // the index buffer's contents
  std::vector<std::uint16_t> selected_;  // this frame's, kept to allocate nothing
};

}  // namespace engine
