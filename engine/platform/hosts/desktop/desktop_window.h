// DesktopWindow: the game's window on a computer, a GLFW window with an OpenGL ES 3.0 context
// (through EGL, the same API the web build gets as WebGL2), feeding its events into Input.
//
//   DesktopWindow window(input);
//   if (!window.open({})) return 1;         // logs why (no display, no GLES 3 driver)
//   while (!window.shouldClose()) {
//     window.pollEvents();                  // pushes mouse, scroll, keys (or touches) and
//                                           // the first gamepad to input
//     ... render at window.framebufferSize() ...
//     window.swapBuffers();
//   }
//
// Positions given to Input are framebuffer pixels with the origin at the bottom left, so they
// match what the renderer draws on HiDPI screens too. With touchFromMouse on, the left button
// and the cursor also act as finger 0 (Down, Move, Up), to try touch controls with a mouse;
// the button still counts as the mouse button for what reads the mouse. Losing focus releases every
// button, key and touch.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/input/gamepad.h"

struct GLFWwindow;

namespace engine {

class Input;

struct WindowOptions {
  int width = 960;  // screen units; scaled by the monitor's content scale on HiDPI screens
  int height = 640;
  std::string title;
  bool fullscreen = false;  // on the primary monitor at its current video mode
  bool resizable = true;
  bool vsync = true;
  bool visible = true;
  bool touchFromMouse = false;
  int samples = 0;  // multisampling; 0 keeps software renderers fast
};

class DesktopWindow {
 public:
  explicit DesktopWindow(Input& input);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Creates the window and makes its context current; false with one clear message otherwise.
  bool open(const WindowOptions& options);
  bool isOpen() const { return window_ != nullptr; }
  void close();

  bool shouldClose() const;
  void requestClose();
  void pollEvents();
  void swapBuffers();

  glm::ivec2 framebufferSize() const;  // pixels: what the renderer draws into
  glm::ivec2 windowSize() const;       // screen units
  glm::vec2 contentScale() const;      // 1 on ordinary screens, 2 on most HiDPI ones
  double timeSeconds() const;          // since the window system started

  void setTouchFromMouse(bool on);
  bool touchFromMouse() const { return touchFromMouse_; }
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void setTitle(const std::string& title);
  // Called once, on the first click, touch or key press.
  void onFirstGesture(std::function<void()> callback) { firstGesture_ = std::move(callback); }

  GLFWwindow* handle() const { return window_; }

 private:
  static void onCursor(GLFWwindow* window, double x, double y);
  static void onButton(GLFWwindow* window, int button, int action, int mods);
  static void onScroll(GLFWwindow* window, double x, double y);
  static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void onFocus(GLFWwindow* window, int focused);

  glm::vec2 cursorPixels(double x, double y) const;
  void gesture();
  void releaseFinger();
  void pollGamepad();

  Input& input_;
  GLFWwindow* window_ = nullptr;
  bool glfwStarted_ = false;
  bool touchFromMouse_ = false;
  bool fingerDown_ = false;
  bool fullscreen_ = false;
  glm::ivec2 windowedPosition_{100, 100};
  glm::ivec2 windowedSize_{960, 640};
  std::function<void()> firstGesture_;
  GamepadFeed gamepad_;
};

}  // namespace engine
