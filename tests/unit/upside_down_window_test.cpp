// The sums of a window drawn upside down: rectangles mirrored top to bottom
// in the window's height, and a projection that lands every point at the
// same x, z and w with y negated.
#include <gtest/gtest.h>

#include "draw/matrix_stack.h"
#include "draw/upside_down_window.h"

namespace {

TEST(UpsideDownWindow, RectanglesMirrorTopToBottomInTheWindowsHeight) {
    struct Case {
        DlRectangle given;
        int windowHeight;
        DlRectangle expected;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, 480, {0, 0, 640, 480}},      // the whole window is its own mirror
        {{0, 0, 100, 1}, 480, {0, 479, 100, 1}},        // the bottom row becomes the top one
        {{10, 20, 30, 40}, 240, {10, 180, 30, 40}},     // x and the size stay
        {{5, 300, 50, 100}, 480, {5, 80, 50, 100}},     // near the top
        {{0, 10, 8, 0}, 48, {0, 38, 8, 0}},             // empty, still placed
    };
    for (const Case& c : cases) {
        const DlRectangle r = dlUpsideDownRectangle(c.given, c.windowHeight);
        SCOPED_TRACE(testing::Message() << c.given.x << "," << c.given.y << " " << c.given.width << "x"
                                        << c.given.height << " in " << c.windowHeight);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

// A perspective with an off-centre frustum, so every column of the
// matrix's y row matters.
TEST(UpsideDownWindow, TheProjectionNegatesClipYOnlyAndExactly) {
    const DlMatrix projection = dlMultiplyMatrices(dlFrustumMatrix(-0.3f, 0.1f, -0.2f, 0.35f, 0.5f, 40.0f),
                                                   dlTranslationMatrix(0.25f, -0.75f, 0.0f));
    const DlMatrix upsideDown = dlUpsideDownProjection(projection);
    const float points[][4] = {{1.0f, 2.0f, -3.0f, 1.0f}, {-0.7f, 0.3f, -12.5f, 1.0f}, {0.1f, -4.0f, -0.6f, 0.5f}};
    for (const auto& point : points) {
        float straight[4], turned[4];
        dlTransformPoint(projection, point, straight);
        dlTransformPoint(upsideDown, point, turned);
        EXPECT_EQ(turned[0], straight[0]);
        EXPECT_EQ(turned[1], -straight[1]);
        EXPECT_EQ(turned[2], straight[2]);
        EXPECT_EQ(turned[3], straight[3]);
    }
}

}  // namespace
