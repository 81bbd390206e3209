// The two shaping functions at their edges.
#include "toolkit/shaping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Shaping, LinearRamp) {
    struct Case {
        float x, a, b, expected;
    };
    const Case cases[] = {
        {-1.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.25f, 0.0f, 1.0f, 0.25f},
        {1.0f, 0.0f, 1.0f, 1.0f},  {2.0f, 0.0f, 1.0f, 1.0f}, {0.87f, 0.87f, 0.97f, 0.0f},
        {0.97f, 0.87f, 0.97f, 1.0f}, {0.92f, 0.87f, 0.97f, (0.92f - 0.87f) / (0.97f - 0.87f)},
        // a == b: a step, never a division by zero.
        {0.5f, 0.5f, 0.5f, 0.0f},  {0.4f, 0.5f, 0.5f, 0.0f}, {0.6f, 0.5f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linearRamp(c.x, c.a, c.b), c.expected) << c.x << " in " << c.a << ".." << c.b;
    }
}

TEST(Shaping, SinBump) {
    struct Case {
        float x, a, b, amplitude, expected;
    };
    const float pi = 3.141592f;
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, 0.0f},  // the open interval leaves out both edges
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f},
        {-0.5f, 0.0f, 1.0f, 1.0f, 0.0f},
        {0.5f, 0.0f, 1.0f, 1.0f, std::sin(0.5f * pi)},
        {0.25f, 0.0f, 1.0f, 0.5f, std::sin(0.25f * pi) * 0.5f},
        {0.5f, 0.0f, 1.0f, 3.0f, 1.0f},   // clamped above
        {0.5f, 0.0f, 1.0f, -1.0f, 0.0f},  // clamped below
        {0.5f, 0.5f, 0.5f, 1.0f, 0.0f},   // a == b is always 0
        {0.5f, 0.0f, 2.0f, 1.0f, std::sin(0.25f * pi)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sinBump(c.x, c.a, c.b, c.amplitude), c.expected) << c.x << " in " << c.a << ".." << c.b;
    }
}

TEST(Shaping, SinBumpUsesTheStoredPi) {
    // sin(3.141592f) is about 6.5e-7 where sin of the float nearest pi is negative.
    const float nearEnd = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(sinBump(nearEnd, 0.0f, 1.0f, 1.0f), std::sin(nearEnd * 3.141592f));
    EXPECT_GT(sinBump(nearEnd, 0.0f, 1.0f, 1.0f), 0.0f);
}

}  // namespace
