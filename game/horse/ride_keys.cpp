/*
 * Merges keyboard and gamepad into one knob offset, with held keys winning over the pad's stick,
 * and answers whether jump or pause went down.
 */
#include "game/horse/ride_keys.h"

#include "game/horse/stick_motion.h"

namespace game {
namespace {

float held(const engine::Input& input, const char* arrow, const char* letter) {
  return input.keyHeld(arrow) || input.keyHeld(letter) ? 1.0f : 0.0f;
}

}  // namespace

engine::Vec2 heldKnob(const engine::Input& input, float reach) {
  // Opposite keys cancel: left with right gives 1 - 1 = 0, and if both axes end at zero the pad's
  // stick decides.
  const engine::Vec2 directions{held(input, "right", "d") - held(input, "left", "a"),
                                held(input, "up", "w") - held(input, "down", "s")};
  if (directions != engine::Vec2(0.0f)) {
    return knobForKeys(directions, input.keyHeld("shift"), reach);
  }
  return knobForPad(input.padStick(), reach);
}

bool jumpPressed(const engine::Input& input) {
  return input.keyWentDown("space") || input.keyWentDown("pad_a");
}

bool pausePressed(const engine::Input& input) {
  return input.keyWentDown("escape") || input.keyWentDown("p") || input.keyWentDown("pad_start");
}

}  // namespace game
