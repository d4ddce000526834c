// The engine's names of keys, as the platforms report them and input scripts write them:
// "a" to "z", "0" to "9" and the named keys below. A gamepad's buttons are keys too
// ("pad_a" the bottom face button, "pad_start", the d-pad's "pad_up" and so on), so they
// are held, pressed, recorded and replayed the same way.
#pragma once
#include <array>
#include <string_view>

namespace engine {

inline constexpr std::array<std::string_view, 16> kNamedKeys = {
    "space", "escape", "enter", "tab",       "backspace", "left",     "right",    "up",
    "down",  "shift",  "pad_a", "pad_start", "pad_up",    "pad_down", "pad_left", "pad_right"};

inline bool isKeyName(std::string_view name) {
  if (name.size() == 1)
    return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  for (std::string_view named : kNamedKeys) {
    if (name == named) return true;
  }
  return false;
}

}  // namespace engine
