/*
 * Runs one GLFW window and turns its callbacks into Input events. open() starts GLFW, creates the
 * window and its context, then installs static callbacks that find their object through the
 * window's user pointer. Those callbacks run while pollEvents() is processing events, and the
 * gamepad is read right after them. A left press can also drive touch finger 0, with fingerDown_
 * recording whether a Down still awaits its Up or Cancel. close() undoes whatever open() managed
 * to start.
 */
#include "engine/platform/hosts/desktop/desktop_window.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/hosts/desktop/desktop_input_map.h"

namespace engine {

namespace {

// GLFW reports errors through one global callback; keep the latest for our own message.
std::string& lastGlfwError() {
  static std::string error;
  return error;
}

void recordGlfwError(int code, const char* description) {
  lastGlfwError() = std::string(description ? description : "unknown") + " (GLFW error " +
                    std::to_string(code) + ")";
}

// Valid only once open() has stored the user pointer, which it does before installing the
// callbacks.
DesktopWindow& owner(GLFWwindow* window) {
  return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

}  // namespace

DesktopWindow::DesktopWindow(Input& input) : input_(input) {}

DesktopWindow::~DesktopWindow() {
  close();
}

bool DesktopWindow::open(const WindowOptions& options) {
  close();
  // GLFW allows this before glfwInit, so a failing init is recorded too; clearing the text next
  // keeps an old error out of the new message.
  glfwSetErrorCallback(recordGlfwError);
  lastGlfwError().clear();
  if (!glfwInit()) {
    const char* display = std::getenv("DISPLAY");
    logError("desktop window: cannot reach a display" +
             std::string(display && *display ? " (DISPLAY=" + std::string(display) + ")"
                                             : " (DISPLAY is not set)") +
             ": " + lastGlfwError() +
             ". Start the game from a desktop session, or under xvfb-run for tests.");
    return false;
  }
  // Set before the window exists, so that close() still terminates GLFW when window creation fails
  // below.
  glfwStarted_ = true;

  // GLFW keeps hints until they are changed, so reset them before setting ours.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_SAMPLES, options.samples);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);

  // A null monitor asks GLFW for an ordinary window, so fullscreen falls back to windowed when
  // there is no primary monitor, and fullscreen_ below records what was really opened.
  GLFWmonitor* monitor = options.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
  int width = options.width, height = options.height;
  if (monitor) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    width = mode->width;
    height = mode->height;
  }
  window_ = glfwCreateWindow(width, height, options.title.c_str(), monitor, nullptr);
  if (!window_) {
    logError("desktop window: cannot create a " + std::to_string(width) + " x " +
             std::to_string(height) + " window with OpenGL ES 3.0 through EGL: " + lastGlfwError());
    close();
    return false;
  }
  fullscreen_ = monitor != nullptr;
  // Kept even when starting fullscreen, so that setFullscreen(false) has a size to return to.
  windowedSize_ = {options.width, options.height};
  touchFromMouse_ = options.touchFromMouse;
  glfwSetWindowUserPointer(window_, this);
  // The swap interval applies to the current context, so this must come before it.
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(options.vsync ? 1 : 0);

  glfwSetCursorPosCallback(window_, onCursor);
  glfwSetMouseButtonCallback(window_, onButton);
  glfwSetScrollCallback(window_, onScroll);
  glfwSetKeyCallback(window_, onKey);
  glfwSetWindowFocusCallback(window_, onFocus);
  return true;
}

// Can be called repeatedly and after a half-finished open(), because each part is released only if
// it was started. The window goes before GLFW itself is terminated.
void DesktopWindow::close() {
  if (window_) {
    glfwDestroyWindow(window_);
    window_ = nullptr;
  }
  if (glfwStarted_) {
    glfwTerminate();
    glfwStarted_ = false;
  }
  fingerDown_ = false;
}

bool DesktopWindow::shouldClose() const {
  // With no window this reads as closed, so a frame loop ends instead of spinning.
  return !window_ || glfwWindowShouldClose(window_);
}

void DesktopWindow::requestClose() {
  if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void DesktopWindow::pollEvents() {
  if (!window_) return;
  glfwPollEvents();
  pollGamepad();
}

// The first joystick GLFW knows a gamepad mapping for; without one the pad reads as gone.
void DesktopWindow::pollGamepad() {
  GamepadReading pad;
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate state;
    if (glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state)) {
      pad = desktop::gamepadReading(state);
      break;
    }
  }
  // GLFW reports gamepads whether or not the window has focus, so an unfocused window treats the
  // pad as disconnected. The feed is still given that empty reading on each poll.
  if (pad.connected && glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_FALSE) pad = {};
  gamepad_.read(pad, input_);
}

void DesktopWindow::swapBuffers() {
  if (window_) glfwSwapBuffers(window_);
}

glm::ivec2 DesktopWindow::framebufferSize() const {
  glm::ivec2 size(0);
  if (window_) glfwGetFramebufferSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 DesktopWindow::windowSize() const {
  glm::ivec2 size(0);
  if (window_) glfwGetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::vec2 DesktopWindow::contentScale() const {
  glm::vec2 scale(1.0f);
  if (window_) glfwGetWindowContentScale(window_, &scale.x, &scale.y);
  return scale;
}

double DesktopWindow::timeSeconds() const {
  // GLFW's timer starts at glfwInit, so the value starts over after a close and reopen; use
  // differences within one session.
  return glfwStarted_ ? glfwGetTime() : 0.0;
}

void DesktopWindow::setTouchFromMouse(bool on) {
  if (on == touchFromMouse_) return;
  // A button held across the switch is let go in the mode it was pressed in.
  if (fingerDown_) releaseFinger();
  touchFromMouse_ = on;
}

void DesktopWindow::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (on) {
    // Save the place and size before switching, since afterwards they would describe the
    // fullscreen window. If no video mode is found, the return below leaves fullscreen_ false.
    glfwGetWindowPos(window_, &windowedPosition_.x, &windowedPosition_.y);
    glfwGetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  } else {
    glfwSetWindowMonitor(window_, nullptr, windowedPosition_.x, windowedPosition_.y,
                         windowedSize_.x, windowedSize_.y, GLFW_DONT_CARE);
  }
  fullscreen_ = on;
}

void DesktopWindow::setTitle(const std::string& title) {
  if (window_) glfwSetWindowTitle(window_, title.c_str());
}

glm::vec2 DesktopWindow::cursorPixels(double x, double y) const {
  // Both sizes are read afresh, so resizing needs no extra handling. With a 960 x 640 window and a
  // 1920 x 1280 framebuffer, cursor (240, 160) becomes (480, 960): y is flipped to 640 - 160, then
  // doubled.
  return desktop::cursorToFramebufferPixels({x, y}, windowSize(), framebufferSize());
}

void DesktopWindow::gesture() {
  if (!firstGesture_) return;
  // Emptied before the call, so the callback runs once and may register a new one without it being
  // wiped afterwards. The explicit null is needed because a moved-from std::function is not
  // guaranteed to be empty.
  auto callback = std::move(firstGesture_);
  firstGesture_ = nullptr;
  callback();
}

void DesktopWindow::releaseFinger() {
  // Asks GLFW for the cursor, because neither a button event nor a mode switch carries a position.
  // Callers check fingerDown_ first, so each Up has a matching Down.
  double x = 0.0, y = 0.0;
  glfwGetCursorPos(window_, &x, &y);
  input_.touchEvent(RawTouch::Up, 0, cursorPixels(x, y));
  fingerDown_ = false;
}

void DesktopWindow::onCursor(GLFWwindow* window, double x, double y) {
  DesktopWindow& self = owner(window);
  const glm::vec2 pixels = self.cursorPixels(x, y);
  self.input_.mouseMove(pixels);
  // Only a held finger moves; plain hovering stays a mouse event.
  if (self.fingerDown_) self.input_.touchEvent(RawTouch::Move, 0, pixels);
}

void DesktopWindow::onButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  DesktopWindow& self = owner(window);
  const bool down = action == GLFW_PRESS;
  if (down) self.gesture();
  // The button stays a mouse button too, so interface buttons that read the mouse still work.
  self.input_.mouseButton(down);
  if (!self.touchFromMouse_) return;
  if (down) {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    self.input_.touchEvent(RawTouch::Down, 0, self.cursorPixels(x, y));
    // Remembering the Down means a button pressed while touch mode was off sends no stray Up if
    // the mode is on by the time it is released.
    self.fingerDown_ = true;
  } else if (self.fingerDown_) {
    self.releaseFinger();
  }
}

void DesktopWindow::onScroll(GLFWwindow* window, double /*x*/, double y) {
  owner(window).input_.mouseScroll(static_cast<float>(y));
}

void DesktopWindow::onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  if (action == GLFW_REPEAT) return;  // held keys stay held; repeats are not new presses
  const char* name = desktop::keyName(key);
  // Keys without a name stop here, so they do not count as the first gesture either.
  if (!name) return;
  DesktopWindow& self = owner(window);
  if (action == GLFW_PRESS) self.gesture();
  self.input_.keyEvent(name, action == GLFW_PRESS);
}

void DesktopWindow::onFocus(GLFWwindow* window, int focused) {
  if (focused) return;
  DesktopWindow& self = owner(window);
  if (self.fingerDown_) {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    self.input_.touchEvent(RawTouch::Cancel, 0, self.cursorPixels(x, y));
    // Cleared so that a button release arriving after the focus loss does not send an Up behind
    // this Cancel.
    self.fingerDown_ = false;
  }
  self.input_.releaseAll();
}

}  // namespace engine
