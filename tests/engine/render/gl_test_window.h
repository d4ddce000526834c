// A hidden GLFW window with an OpenGL ES 3.0 context for the tests that need a GPU. Under
// xvfb-run (as ./test runs ctest) this is Mesa's software renderer; with no display the tests
// that use it skip.
#pragma once
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace engine::testing {

class GlTestWindow {
 public:
  // The shared window, made current; null when there is no display or no GLES 3 context.
  static GLFWwindow* get() {
    static GLFWwindow* window = create();
    if (window) glfwMakeContextCurrent(window);
    return window;
  }

 private:
  static GLFWwindow* create() {
    if (!glfwInit()) return nullptr;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    return glfwCreateWindow(64, 64, "render tests", nullptr, nullptr);
  }
};

#define REQUIRE_GL()                                                           \
  do {                                                                         \
    if (!::engine::testing::GlTestWindow::get()) {                             \
      GTEST_SKIP() << "no display with OpenGL ES 3.0 (run under xvfb-run -a)"; \
    }                                                                          \
  } while (false)

// Mean colour of the (2r+1)^2 pixels around (x, y), y from the bottom as on screen.
inline glm::vec3 colorAt(const Image& image, int x, int y, int r = 2) {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const int px = std::clamp(x + dx, 0, image.width - 1);
      const int row = image.height - 1 - std::clamp(y + dy, 0, image.height - 1);
      const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(row * image.width + px) * 4];
      sum += glm::vec3(p[0], p[1], p[2]);
      ++count;
    }
  }
  return sum / static_cast<float>(count);
}

}  // namespace engine::testing
