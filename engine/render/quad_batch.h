// QuadBatch: streams textured, tinted quads (sprites, glyphs, trail segments, blob shadows,
// screen images) to the GPU in as few draw calls as possible. Quads collect in one buffer and
// go out in one draw per run of the same texture. Internal to the renderer.
//
// begin() binds the quad program for a camera; add() may flush when the texture changes or
// the buffer is full; flush() before any other program draws.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/expected.h"
#include "engine/render/gl_state.h"
#include "engine/render/render_context.h"
#include "engine/render/shader_program.h"

namespace engine {

struct QuadVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::u8vec4 color{255};  // straight alpha; the shader premultiplies
};

glm::u8vec4 packColor(glm::vec4 color);

class QuadBatch {
 public:
  static constexpr int kMaxQuads = 4096;

  QuadBatch() = default;
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;
  ~QuadBatch();

  // Starts building the program and makes the buffers; finish() waits for the program
  // (before the first draw), its error naming what failed.
  void init();
  Expected<bool> finish();

  void begin(const glm::mat4& viewProjection, glm::vec3 cameraPosition, glm::vec3 fog,
             glm::vec3 fogColor, GlState& gl, RenderStats& stats);
  // Corners: bottom-left, bottom-right, top-left, top-right.
  void add(unsigned texture, const QuadVertex& bottomLeft, const QuadVertex& bottomRight,
           const QuadVertex& topLeft, const QuadVertex& topRight);
  void flush();
  bool active() const { return stats_ != nullptr; }
  void end();

 private:
  ShaderProgram program_;
  int viewProjection_ = -1, cameraPosition_ = -1, fog_ = -1, fogColor_ = -1, texture_ = -1;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<QuadVertex> vertices_;
  unsigned currentTexture_ = 0;
  GlState* gl_ = nullptr;
  RenderStats* stats_ = nullptr;
};

}  // namespace engine
