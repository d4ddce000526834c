// How the riding stick moves the horse, in one place: the knob's offset from its rest place,
// the frame time and the stick's settings in; the turn, the move and the gait out. Both
// joysticks ride by it, the keys and a gamepad hold the knob for it (ride_keys.h), the
// autoplay looks ahead with it, and the web build hands it to the browser tests' rider
// (Module._hr_stick_step), so a change of feel reaches all of them.
//
//   StickSettings s{StickKind::Touch, stick.maxJoyDelta, stick.playerSpeed};
//   StickStep step = stickStep(knob, engine::deltaTime(), s);
//   horse.rotate(horse.up() * step.turnDegrees);          // first the turn,
//   controller.move(horse.transformDirection(step.move));  // then the move in the new axes
//
// The rules, with p the push (the knob's distance over its reach):
// - Gait bands by thirds of the reach: slow below a third, gallop above two thirds.
// - The turn follows the knob's direction from half the reach out, at the gallop's rate
//   (sideways offset x 3 x 10 degrees per sixtieth of a second at full reach, any frame
//   rate); nearer the rest place it fades in with the push. The move grows with the push and
//   the band's pace, so a small push walks and turns almost on the spot while a full one
//   gallops round a wide circle.
// - Touch: the horse moves along the knob's direction in its own axes. Mouse: along its
//   own forward axis.
// - Pulled below the rest place the pace falls toward the backward line, half the reach
//   below it: the touch stick's to the slow pace, the mouse stick's to nothing; beyond the
//   line the horse backs at the slow pace.
#pragma once
#include "engine/math/math.h"

namespace game {

enum class StickKind { Touch, Mouse };

struct StickSettings {
  StickKind kind = StickKind::Touch;
  float reach = 0.05f;  // maxJoyDelta: how far the knob may leave its rest place
  float playerSpeed = 0.5f;
};

struct StickStep {
  int band = 0;          // gait band: 0 slow, 1 middle, 2 fast
  float pace = 1.0f;     // the band's pace factor, lowered toward the backward line
  bool backing = false;  // the knob is below the backward line
  float turnDegrees = 0.0f;
  engine::Vec3 move{0.0f};  // this frame, in the horse's axes after the turn (x right, z forward)
};

// The knob's offset (side, forward) in normalised screen units clamped to the reach: beyond
// it the knob stops at the reach, in the same direction.
engine::Vec2 clampToReach(engine::Vec2 offset, float reach);

// Keys and a gamepad ride by these same rules: they hold the knob where a hand would.
// Ahead alone or with a turn, at the middle band (at the full reach with `fast`); a turn
// alone at a small push, so the horse walks round nearly on the spot; back beyond the
// backward line. The keys' directions are -1, 0 or 1 (x right, y forward).
engine::Vec2 knobForKeys(engine::Vec2 directions, bool fast, float reach);
// A gamepad's stick tilt (-1 to 1 each way) holds the knob at as much of the reach.
engine::Vec2 knobForPad(engine::Vec2 tilt, float reach);

// One frame of riding with the knob held at `knob` (already within the reach).
StickStep stickStep(engine::Vec2 knob, float frameSeconds, const StickSettings& settings);

// Across the circle the horse rides with the knob held still at `knob`, in world units;
// infinite when it does not turn.
float turningCircle(engine::Vec2 knob, const StickSettings& settings);

}  // namespace game
