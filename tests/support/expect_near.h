// Near-equality check for vectors: each component within the tolerance, each reported on its own.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace sw::test {

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace sw::test
