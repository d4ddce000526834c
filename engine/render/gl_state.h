// Internal to the renderer: remembers the bound program, texture and sampler of unit 0 so
// passes skip redundant GL calls. reset() when anything else may have touched GL state.
#pragma once
#include "engine/render/gl.h"

namespace engine {

struct GlState {
  GLuint program = 0;
  GLuint texture = 0;
  GLuint sampler = 0;

  void reset() {
    program = texture = sampler = ~0u;
    glActiveTexture(GL_TEXTURE0);
  }
  void useProgram(GLuint id) {
    if (id == program) return;
    glUseProgram(id);
    program = id;
  }
  void bindTexture(GLuint id) {
    if (id == texture) return;
    glBindTexture(GL_TEXTURE_2D, id);
    texture = id;
  }
  void bindSampler(GLuint id) {
    if (id == sampler) return;
    glBindSampler(0, id);
    sampler = id;
  }
};

}  // namespace engine
