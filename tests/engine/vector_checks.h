// Checks on vectors, component by component within a tolerance.
#pragma once
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine::testing {

inline void expectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::testing
