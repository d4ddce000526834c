#include "engine/input/gamepad.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/input.h"

namespace engine {
namespace {

constexpr const char* kButtonKeys[GamepadReading::ButtonCount] = {
    "pad_a", "pad_start", "pad_up", "pad_down", "pad_left", "pad_right"};
// Smaller stick movements are not worth an event (they would fill a recording).
constexpr float kStickStep = 0.02f;

glm::vec2 outsideRest(glm::vec2 stick) {
  return glm::length(stick) < kPadRest ? glm::vec2(0.0f) : stick;
}

}  // namespace

void GamepadFeed::read(const GamepadReading& raw, Input& input) {
  GamepadReading now = raw;
  if (!now.connected) now = GamepadReading{};
  now.stick = outsideRest(now.stick);
  for (int b = 0; b < GamepadReading::ButtonCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (now.buttons[i] != last_.buttons[i]) input.keyEvent(kButtonKeys[b], now.buttons[i]);
  }
  const bool toRest = now.stick == glm::vec2(0.0f) && last_.stick != glm::vec2(0.0f);
  if (toRest || glm::length(now.stick - last_.stick) >= kStickStep) {
    input.padStickEvent(now.stick);
  } else {
    now.stick = last_.stick;  // below a step: measure the next one from the last sent
  }
  last_ = now;
}

}  // namespace engine
