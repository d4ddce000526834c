// ShaderProgram: one linked GL program made from GLSL ES 3.00 sources (the dialect both GLES3
// and WebGL2 take). start() prefixes the version line, the precision and the given prelude
// (#defines, and code both stages share), so one source serves several variants, and hands
// the sources to the driver; finish() waits for the result, and a compile or link failure
// comes back as an error naming the program and carrying the driver's log. In between the driver
// builds (a browser in its GPU process) while the program goes on: start every program first and
// finish them when they are needed.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/expected.h"

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  static ShaderProgram start(std::string name, std::string_view prelude,
                             std::string_view vertexSource, std::string_view fragmentSource);
  // Once; uniforms are looked up after it.
  Expected<bool> finish();

  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  unsigned id() const { return id_; }
  // -1 when the program has no such active uniform (setting -1 is a no-op in GL).
  int uniform(const char* name) const;

 private:
  void deleteStages();

  std::string name_;
  unsigned id_ = 0;
  unsigned vertex_ = 0, fragment_ = 0;  // until finish()
};

}  // namespace engine
