// The film grain takes exactly six values per frame from the show's generator.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/noise_overlay.h"
#include "toolkit/random.h"

namespace {

// Six draws in a fixed order, visible or not, so the scenes after the grain
// see the same numbers whatever the fade.
TEST(GrainFrame, SixDrawsInOrderEvenWhenInvisible) {
    for (const float alpha : {0.5f, 0.0f}) {
        SCOPED_TRACE(alpha);
        // From seed 1 the generator gives 41, 18467, 6334, 26500, 19169, 15724, 11478.
        seedRandom(1);
        const GrainFrame frame = nextGrainFrame(alpha);
        EXPECT_EQ(frame.opacity, (41 * 0.00005f * 0.8f + 0.2f) * alpha * 0.2f);
        EXPECT_EQ(frame.picture, 18467 % 3);
        EXPECT_EQ(frame.v, 6334 * 0.00005f);
        EXPECT_EQ(frame.u, 6500 * 0.00005f);
        EXPECT_FALSE(frame.flipV) << "19169 is odd";
        EXPECT_TRUE(frame.flipH) << "15724 is even";
        EXPECT_EQ(randomInt(), 11478) << "exactly six draws";
    }
}

TEST(GrainFrame, OpacityFlickersBetweenAFifthAndAll) {
    float lowest = 1.0f, highest = 0.0f;
    seedRandom(7);
    for (int i = 0; i < 5000; ++i) {
        const float opacity = nextGrainFrame(1.0f).opacity;
        lowest = std::min(lowest, opacity);
        highest = std::max(highest, opacity);
    }
    EXPECT_GE(lowest, 0.04f);
    EXPECT_LE(highest, 0.2f);
    EXPECT_LT(lowest, 0.045f);
    EXPECT_GT(highest, 0.195f);
}

}  // namespace
