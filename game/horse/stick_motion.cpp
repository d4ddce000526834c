#include "game/horse/stick_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace game {
namespace {

constexpr float kGallopPace = 3.0f;
constexpr float kTouchPaces[] = {1.0f, 2.0f, kGallopPace};
constexpr float kMousePaces[] = {0.5f, 1.5f, kGallopPace};
constexpr float kSlowBelow = 1.0f / 3.0f, kGallopAbove = 2.0f / 3.0f;  // of the reach
constexpr float kFullTurnFrom = 0.5f;  // of the reach: the direction alone sets the turn
constexpr float kBackLine = 0.5f;      // of the reach, below the rest place
constexpr float kTurnDegrees = 10.0f;  // per sixtieth of a second, times offset and pace
constexpr float kTouchMove = 15.0f;
// Where the keys hold the knob, in reaches: inside the middle band, at the edge of the slow
// band (so a turn key alone walks round) and past the backward line.
constexpr float kKeyAhead = 0.5f, kKeyTurnOnly = 0.3f, kKeyBack = 0.8f;

}  // namespace

engine::Vec2 clampToReach(engine::Vec2 offset, float reach) {
  if (glm::length(offset) > reach) return glm::normalize(offset) * reach;
  return offset;
}

engine::Vec2 knobForKeys(engine::Vec2 directions, bool fast, float reach) {
  if (directions == engine::Vec2(0.0f)) return directions;
  const float push = directions.y > 0.0f   ? (fast ? 1.0f : kKeyAhead)
                     : directions.y < 0.0f ? kKeyBack
                                           : kKeyTurnOnly;
  return glm::normalize(directions) * push * reach;
}

engine::Vec2 knobForPad(engine::Vec2 tilt, float reach) {
  return clampToReach(tilt * reach, reach);
}

StickStep stickStep(engine::Vec2 knob, float frameSeconds, const StickSettings& settings) {
  StickStep step;
  const float reach = settings.reach;
  if (reach <= 0.0f) return step;
  const float distance = glm::length(knob);
  const float push = distance / reach;
  const float backLine = kBackLine * reach;
  step.backing = knob.y < -backLine;
  step.band = step.backing || push < kSlowBelow ? 0 : push <= kGallopAbove ? 1 : 2;
  const float* paces = settings.kind == StickKind::Touch ? kTouchPaces : kMousePaces;
  step.pace = paces[step.band];

  // Past half the reach the knob's direction sets the turn, as a full push would.
  const float side = knob.x * reach / std::max(distance, kFullTurnFrom * reach);
  const float sixtieths = frameSeconds * 60.0f;
  step.turnDegrees = side * kGallopPace * kTurnDegrees * sixtieths;

  // Pulled down, the pace falls toward the backward line: to the slow one for the touch stick,
  // which moves along the knob and so backs already; to nothing for the mouse stick, which
  // backs along the horse's axis, at the slow pace, only beyond the line.
  const float down = std::clamp(-knob.y / backLine, 0.0f, 1.0f);
  if (settings.kind == StickKind::Touch) {
    step.pace += (paces[0] - step.pace) * down;
    const float pace = step.pace * settings.playerSpeed * frameSeconds * kTouchMove;
    step.move = engine::Vec3(knob.x, 0.0f, knob.y) * pace;
  } else {
    const float fade = step.backing ? -1.0f : 1.0f - down;
    step.move =
        engine::Vec3(0.0f, 0.0f, push * fade * step.pace * settings.playerSpeed * frameSeconds);
  }
  return step;
}

float turningCircle(engine::Vec2 knob, const StickSettings& settings) {
  // Over one second both the turn and the move are straight multiples of the frame time.
  const StickStep second = stickStep(knob, 1.0f, settings);
  const float turn = std::abs(glm::radians(second.turnDegrees));
  if (turn == 0.0f) return std::numeric_limits<float>::infinity();
  return 2.0f * glm::length(second.move) / turn;
}

}  // namespace game

#ifdef __EMSCRIPTEN__
// The browser tests' rider steps its look-ahead with the game's own rules. Returns the
// address of four floats: the turn in degrees, the move right and forward, the gait band.
extern "C" EMSCRIPTEN_KEEPALIVE const float* hr_stick_step(float side, float forward,
                                                           float frameSeconds, float reach,
                                                           float playerSpeed, int touch) {
  static float out[4];
  const game::StickSettings settings{touch ? game::StickKind::Touch : game::StickKind::Mouse, reach,
                                     playerSpeed};
  const game::StickStep step = game::stickStep({side, forward}, frameSeconds, settings);
  out[0] = step.turnDegrees;
  out[1] = step.move.x;
  out[2] = step.move.z;
  out[3] = static_cast<float>(step.band);
  return out;
}
#endif
