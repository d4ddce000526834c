// The orbit cameras' pitch limit: wraps an angle in degrees at most once in each direction
// (below -360 adds 360, then above 360 takes 360 off), then clamps it to [min, max]. When
// min > max the result is min, never undefined.
#pragma once

namespace game {

float clampOrbitAngle(float angle, float min, float max);

}  // namespace game
