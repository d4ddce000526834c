/*
 * Compiles a vertex and a fragment stage from the same defines, links them and wraps the program
 * in a move-only owner. Each failure path frees the GL objects made so far and returns the
 * driver's log. All of it, the destructor included, calls GL and so needs the context current.
 */
#include "engine/render/shader_program.h"

#include <utility>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

namespace {

// GL's length counts the closing zero and is 0 when there is no log; the minimum of one zeroed
// char then yields an empty string.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

Expected<GLuint> compileStage(GLenum stage, const std::string& name, std::string_view defines,
                              std::string_view body) {
  const std::string source = std::string("#version 300 es\nprecision highp float;\n") +
                             std::string(defines) + "\n#line 1\n" + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    return Error{"shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 ") does not compile: " + log};
  }
  return shader;
}

}  // namespace

Expected<ShaderProgram> ShaderProgram::compile(const std::string& name, std::string_view defines,
                                               std::string_view vertexSource,
                                               std::string_view fragmentSource) {
  auto vertex = compileStage(GL_VERTEX_SHADER, name, defines, vertexSource);
  if (!vertex) return Error{vertex.error()};
  auto fragment = compileStage(GL_FRAGMENT_SHADER, name, defines, fragmentSource);
  if (!fragment) {
    // Plain ids have no owner, so the vertex stage must be deleted by hand here.
    glDeleteShader(*vertex);
    return Error{fragment.error()};
  }
  ShaderProgram program;
  program.id_ = glCreateProgram();
  glAttachShader(program.id_, *vertex);
  glAttachShader(program.id_, *fragment);
  glLinkProgram(program.id_);
  // GL only marks an attached shader for deletion, so the stages live on until the program is
  // deleted.
  glDeleteShader(*vertex);
  glDeleteShader(*fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.id_, GL_LINK_STATUS, &ok);
  // Returning early destroys the local program, which deletes its id after the log has been read.
  if (!ok) return Error{"shader \"" + name + "\" does not link: " + infoLog(program.id_, true)};
  return program;
}

// The source is left with id 0, so only one owner ever deletes the program.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

int ShaderProgram::uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

}  // namespace engine
