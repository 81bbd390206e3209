#include "engine/drawable_limits.h"

#include <gtest/gtest.h>

using namespace KORVANE_BRENVALIS;

namespace {

// Mesa's software renderer: 16384 on a side for viewports and renderbuffers.
// The budget of 1 GiB at 12 bytes a pixel holds 89478485 pixels.
TEST(DrawableLimits, KeepsTheDrawableWithinTheDriverAndTheBudget) {
    const DrawableLimits limits = drawableLimits(16384, 16384, 16384);
    struct Case {
        DrawableSize wanted, fitted;
    };
    const Case cases[] = {
        {{1024, 768}, {1024, 768}},
        {{7680, 4320}, {7680, 4320}},    // an 8K screen fits whole
        {{16384, 16}, {16384, 16}},      // the largest side the driver draws
        {{16385, 16}, {16384, 16}},
        {{32767, 100}, {16384, 100}},
        {{0, 0}, {1, 1}},
        // 9459 x 9459 = 89472681 pixels fit the budget, 9460 x 9460 would not.
        {{32767, 32767}, {9459, 9459}},
        {{28000, 28000}, {9459, 9459}},
        // Scaled alike: 16384 x 8192 holds 134217728 pixels, 1.5 times the budget.
        {{16384, 8192}, {13377, 6688}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wanted.width << "x" << c.wanted.height);
        const DrawableSize fitted = fitDrawable(c.wanted, limits);
        EXPECT_EQ(fitted.width, c.fitted.width);
        EXPECT_EQ(fitted.height, c.fitted.height);
        EXPECT_LE(static_cast<long long>(fitted.width) * fitted.height * 12, 1LL << 30);
    }
}

// Each side takes the smaller of the two limits; a driver without
// framebuffer objects (no renderbuffer limit) is held to its viewport.
TEST(DrawableLimits, EachSideTakesTheSmallerLimit) {
    EXPECT_EQ(fitDrawable({9000, 9000}, drawableLimits(8192, 4096, 16384)), (DrawableSize{8192, 4096}));
    EXPECT_EQ(fitDrawable({9000, 9000}, drawableLimits(16384, 16384, 2048)), (DrawableSize{2048, 2048}));
    EXPECT_EQ(fitDrawable({9000, 3000}, drawableLimits(4096, 4096, 0)), (DrawableSize{4096, 3000}));
}

}  // namespace
