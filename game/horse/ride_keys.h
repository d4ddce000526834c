// The keyboard's and the gamepad's riding controls, in one place: the arrows or WASD hold the
// knob (shift for the gallop), as does the pad's left stick; space or the pad's A jumps;
// Esc, P or the pad's Start pauses and resumes. Where a key holds the knob is
// stick_motion.h's, so keys ride by the same rules as the sticks.
#pragma once
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace game {

// The knob offset the keys (else the pad's stick) hold this frame; zero when none does.
engine::Vec2 heldKnob(const engine::Input& input, float reach);
bool jumpPressed(const engine::Input& input);
bool pausePressed(const engine::Input& input);

}  // namespace game
