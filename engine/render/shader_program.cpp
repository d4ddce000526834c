/*
 * Compiles a vertex and a fragment stage and links them, leaving every question about the result
 * to finish(). After start() the object owns three GL names. finish() reads the link status first,
 * looks at the stages only if that failed, and releases both stages on every path, while the
 * program lives until the destructor or a move assignment over it. Moves leave zeros behind, so no
 * name is deleted twice.
 */
#include "engine/render/shader_program.h"

#include <utility>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL counts the terminating zero in the length and reports 0 when there is no log; the buffer
  // then still holds one zero byte and the result is an empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint startStage(GLenum stage, std::string_view prelude, std::string_view body) {
  // The version line has to come before everything else. The #line restarts the count, so line
  // numbers in the driver's log refer to the body and not to the prelude.
  const std::string source = std::string("#version 300 es\nprecision highp float;\n") +
                             std::string(prelude) + "\n#line 1\n" + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

ShaderProgram ShaderProgram::start(std::string name, std::string_view prelude,
                                   std::string_view vertexSource, std::string_view fragmentSource) {
  ShaderProgram program;
  program.name_ = std::move(name);
  program.vertex_ = startStage(GL_VERTEX_SHADER, prelude, vertexSource);
  program.fragment_ = startStage(GL_FRAGMENT_SHADER, prelude, fragmentSource);
  program.id_ = glCreateProgram();
  glAttachShader(program.id_, program.vertex_);
  glAttachShader(program.id_, program.fragment_);
  glLinkProgram(program.id_);
  return program;
}

Expected<bool> ShaderProgram::finish() {
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The link log of a stage that did not compile says little: the stage's own log says why.
    for (const GLuint stage : {vertex_, fragment_}) {
      GLint compiled = GL_FALSE;
      glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
      if (compiled) continue;
      const std::string problem = "shader \"" + name_ + "\" (" +
                                  (stage == vertex_ ? "vertex" : "fragment") +
                                  ") does not compile: " + infoLog(stage, false);
      // The message is built before this call, because the log goes away with the stage.
      deleteStages();
      return Error{problem};
    }
    deleteStages();
    return Error{"shader \"" + name_ + "\" does not link: " + infoLog(id_, true)};
  }
  deleteStages();
  return true;
}

void ShaderProgram::deleteStages() {
  // Zeroing the field makes a second call harmless, as when the destructor runs after finish().
  if (vertex_) glDeleteShader(std::exchange(vertex_, 0));
  if (fragment_) glDeleteShader(std::exchange(fragment_, 0));
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : name_(std::move(other.name_)),
      id_(std::exchange(other.id_, 0)),
      vertex_(std::exchange(other.vertex_, 0)),
      fragment_(std::exchange(other.fragment_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  // Without this check a self-move would delete the program it is about to keep.
  if (this != &other) {
    deleteStages();
    if (id_) glDeleteProgram(id_);
    name_ = std::move(other.name_);
    id_ = std::exchange(other.id_, 0);
    vertex_ = std::exchange(other.vertex_, 0);
    fragment_ = std::exchange(other.fragment_, 0);
  }
  return *this;
}

ShaderProgram::~ShaderProgram() {
  deleteStages();
  if (id_) glDeleteProgram(id_);
}

int ShaderProgram::uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

}  // namespace engine
