#include "engine/render/shader_program.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "gl_test_window.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
out vec2 vUv;
void main() { vUv = aPosition.xy; gl_Position = vec4(aPosition, 1.0); })";
constexpr const char* kFragment = R"(
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(vUv, 0.0, 1.0); })";

struct Build {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* error;  // the start of the message, empty when it builds
};

const Build kBuilds[] = {
    {"good", kVertex, kFragment, ""},
    {"broken vertex", "void main() { gl_Position = vec4(1.0) }", kFragment,
     "shader \"broken vertex\" (vertex) does not compile: "},
    {"broken fragment", kVertex, "out vec4 c; void main() { c = undefinedName; }",
     "shader \"broken fragment\" (fragment) does not compile: "},
    // Each stage compiles alone; the fragment stage reads what the vertex stage never writes.
    {"mismatched", kVertex, "in vec3 vNormal; out vec4 c; void main() { c = vec4(vNormal, 1.0); }",
     "shader \"mismatched\" does not link: "},
};

// As the renderer builds them: every program started before any is finished, so one failing
// build neither holds up nor spoils the others.
TEST(ShaderProgram, StartedTogetherEachFinishesWithItsOwnResult) {
  REQUIRE_GL();
  std::vector<ShaderProgram> programs;
  for (const Build& build : kBuilds) {
    programs.push_back(ShaderProgram::start(build.name, "", build.vertex, build.fragment));
  }
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const Build& build = kBuilds[i];
    SCOPED_TRACE(build.name);
    const auto finished = programs[i].finish();
    if (*build.error == '\0') {
      ASSERT_TRUE(finished) << finished.error();
      GLint linked = GL_FALSE;
      glGetProgramiv(programs[i].id(), GL_LINK_STATUS, &linked);
      EXPECT_EQ(linked, GL_TRUE);
    } else {
      ASSERT_FALSE(finished);
      EXPECT_EQ(finished.error().rfind(build.error, 0), 0u) << finished.error();
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The game only starts its renderer; the first frame waits for the shaders and draws.
TEST(ShaderProgram, AStartedRendererDrawsItsFirstFrame) {
  REQUIRE_GL();
  std::vector<std::string> errors;
  setLogSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  Renderer renderer;
  renderer.start();
  EXPECT_TRUE(renderer.ready());
  RenderFrame frame;
  CameraItem camera;
  camera.clear = ClearMode::SolidColor;
  camera.clearColor = {1, 0, 0, 1};
  frame.cameras.push_back(camera);
  const Image image = renderer.capture(frame, 8, 8);
  setLogSink({});
  ASSERT_EQ(image.width, 8);
  const glm::vec3 c = testing::colorAt(image, 4, 4);
  EXPECT_GT(c.r, 200.0f);
  EXPECT_LT(c.g, 40.0f);
  EXPECT_TRUE(renderer.ready());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace engine
