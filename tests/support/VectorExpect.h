#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/Math.h"

// Each axis within `tolerance`; a failure names the axis that is off.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
