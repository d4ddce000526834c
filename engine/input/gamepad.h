// Gamepad: what a platform reads from the first gamepad each frame (GLFW's mapped gamepads on
// a computer, the browser's standard-layout gamepads on the web), turned into Input events by
// what changed since the last reading. Its buttons become keys ("pad_a" the bottom face
// button, "pad_start", the d-pad's "pad_up", "pad_down", "pad_left", "pad_right") and its left
// stick a PadStick event, so a gamepad is recorded and replayed like the keyboard.
//
//   GamepadFeed feed;                      // one per window or page
//   GamepadReading pad;                    // filled from the platform's gamepad state
//   feed.read(pad, input);                 // before the frame's poll
//
// A stick within kPadRest of the middle reads as rest: pads never rest exactly at zero, and a
// drifting stick must neither steer the game nor fill a recording. A gamepad that goes away
// releases its buttons and stick.
#pragma once
#include <array>
#include <glm/vec2.hpp>

namespace engine {

class Input;

inline constexpr float kPadRest = 0.15f;

struct GamepadReading {
  enum Button { A, Start, Up, Down, Left, Right, ButtonCount };
  bool connected = false;
  glm::vec2 stick{0.0f};  // x right, y up, each -1 to 1
  std::array<bool, ButtonCount> buttons{};
};

class GamepadFeed {
 public:
  void read(const GamepadReading& now, Input& input);

 private:
  GamepadReading last_;
};

}  // namespace engine
