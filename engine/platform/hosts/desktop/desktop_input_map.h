// How the desktop window names keys and places the cursor, as pure functions so they can be
// checked without a display.
//
// GLFW reports the cursor in window coordinates (screen units, origin top left); the engine
// wants framebuffer pixels with the origin at the bottom left. On HiDPI screens the two differ
// by the content scale.
#pragma once
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <glm/glm.hpp>

#include "engine/input/gamepad.h"

namespace engine::desktop {

inline glm::vec2 cursorToFramebufferPixels(glm::dvec2 cursor, glm::ivec2 windowSize,
                                           glm::ivec2 framebufferSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return glm::vec2(0.0f);
  const glm::dvec2 scale = glm::dvec2(framebufferSize) / glm::dvec2(windowSize);
  return glm::vec2(cursor.x * scale.x, (static_cast<double>(windowSize.y) - cursor.y) * scale.y);
}

// The engine's lower-case name of a key, or nullptr for keys the game has no name for.
inline const char* keyName(int key) {
  static const char* const letters[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                          "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                          "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* const digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return letters[key - GLFW_KEY_A];
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return digits[key - GLFW_KEY_0];
  switch (key) {
    case GLFW_KEY_SPACE:
      return "space";
    case GLFW_KEY_ESCAPE:
      return "escape";
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      return "enter";
    case GLFW_KEY_TAB:
      return "tab";
    case GLFW_KEY_BACKSPACE:
      return "backspace";
    case GLFW_KEY_LEFT:
      return "left";
    case GLFW_KEY_RIGHT:
      return "right";
    case GLFW_KEY_UP:
      return "up";
    case GLFW_KEY_DOWN:
      return "down";
    case GLFW_KEY_LEFT_SHIFT:
    case GLFW_KEY_RIGHT_SHIFT:
      return "shift";
    default:
      return nullptr;
  }
}

// A GLFW gamepad state (its standard mapping) as the engine reads a gamepad; GLFW's stick
// y grows downward.
inline GamepadReading gamepadReading(const GLFWgamepadstate& state) {
  GamepadReading pad;
  pad.connected = true;
  pad.stick = {state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
  static constexpr int kButtons[GamepadReading::ButtonCount] = {
      GLFW_GAMEPAD_BUTTON_A,         GLFW_GAMEPAD_BUTTON_START,     GLFW_GAMEPAD_BUTTON_DPAD_UP,
      GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_GAMEPAD_BUTTON_DPAD_LEFT, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT};
  for (std::size_t b = 0; b < pad.buttons.size(); ++b) {
    pad.buttons[b] = state.buttons[kButtons[b]] == GLFW_PRESS;
  }
  return pad;
}

}  // namespace engine::desktop
