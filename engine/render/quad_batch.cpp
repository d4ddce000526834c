/*
 * Gathers quads as four vertices each in memory and draws them through one fixed index buffer that
 * serves every batch. Call init() once and finish() before the first begin(); then add() and
 * flush() work between begin() and end(). The GlState and RenderStats passed to begin() are kept
 * by pointer and must live until end(), and a non-null stats_ marks the batch as active.
 */
#include "engine/render/quad_batch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl.h"
#include "engine/render/shaders.h"
#include "engine/render/vertex_layout.h"

namespace engine {

glm::u8vec4 packColor(glm::vec4 color) {
  return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

QuadBatch::~QuadBatch() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::init() {
  program_ = ShaderProgram::start("quad", "", shaders::kQuadVertex, shaders::kQuadFragment);
  vertices_.reserve(static_cast<std::size_t>(kMaxQuads) * 4);
  std::vector<std::uint16_t> indices;
  indices.reserve(static_cast<std::size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // 16-bit indices suffice: 4096 quads have 16384 vertices, so the last quad starts at 16380 and
    // ends at 16383.
    const auto base = static_cast<std::uint16_t>(q * 4);
    // Two triangles share the edge from bottom right to top left and wind the same way. Quad 1
    // gets 4, 5, 6, 6, 5, 7.
    for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(base + k));
  }

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(QuadVertex)),
               nullptr, GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(kAttribColor);
  // GL_TRUE normalises the bytes, so the shader sees 0..255 as 0..1.
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers its index buffer, so it is unbound first; later index bindings then
  // cannot change it.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

Expected<bool> QuadBatch::finish() {
  // Uniform locations exist only once the program has linked, so a failed build returns before
  // they are asked for.
  if (auto built = program_.finish(); !built) return built;
  viewProjection_ = program_.uniform("uViewProjection");
  cameraPosition_ = program_.uniform("uCameraPosition");
  fog_ = program_.uniform("uFog");
  fogColor_ = program_.uniform("uFogColor");
  texture_ = program_.uniform("uTexture");
  return true;
}

void QuadBatch::begin(const glm::mat4& viewProjection, glm::vec3 cameraPosition, glm::vec3 fog,
                      glm::vec3 fogColor, GlState& gl, RenderStats& stats) {
  gl_ = &gl;
  stats_ = &stats;
  vertices_.clear();
  currentTexture_ = 0;
  gl.useProgram(program_.id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
  glUniform3fv(fog_, 1, glm::value_ptr(fog));
  glUniform3fv(fogColor_, 1, glm::value_ptr(fogColor));
  glUniform1i(texture_, 0);
}

void QuadBatch::add(unsigned texture, const QuadVertex& bottomLeft, const QuadVertex& bottomRight,
                    const QuadVertex& topLeft, const QuadVertex& topRight) {
  // The flush comes before the new texture is stored, since flush() binds currentTexture_ for the
  // quads already waiting. A full buffer of 16384 vertices also goes out before quad 4097 is
  // added.
  if (texture != currentTexture_ || vertices_.size() >= static_cast<std::size_t>(kMaxQuads) * 4) {
    flush();
    currentTexture_ = texture;
  }
  vertices_.push_back(bottomLeft);
  vertices_.push_back(bottomRight);
  vertices_.push_back(topLeft);
  vertices_.push_back(topRight);
}

void QuadBatch::flush() {
  if (vertices_.empty() || !stats_) return;
  // Another program may have been bound since begin(). The uniforms set there belong to this
  // program, so they need no second upload.
  gl_->useProgram(program_.id());
  gl_->bindTexture(currentTexture_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // A fresh store each flush (orphaning): the driver need not wait for, or copy around, the
  // previous draw that still reads the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  // Ten quads are 40 vertices, drawn with the first 60 indices as 20 triangles.
  const auto quads = static_cast<GLsizei>(vertices_.size() / 4);
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
  stats_->drawCalls += 1;
  stats_->triangles += quads * 2;
  vertices_.clear();
}

void QuadBatch::end() {
  // Must come before the pointers are cleared: without stats_, flush() would drop out and leave
  // the last quads undrawn.
  flush();
  stats_ = nullptr;
  gl_ = nullptr;
}

}  // namespace engine
