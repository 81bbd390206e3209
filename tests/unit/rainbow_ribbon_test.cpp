// The rainbow ribbon without a context: its window and root from a known
// seed, its headings, the width across the band, its five stripes and how
// much of it shows while it grows.
#include "geometry/rainbow_ribbon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "toolkit/random.h"

using KORVANE_BRENVALIS::Vector3;

namespace {

constexpr float kPi = 3.141592f;

// A ribbon whose ten headings are all `heading`, grown over pos 0 to 1.
RainbowRibbon straightRibbon(float heading) {
    RainbowRibbon ribbon;
    ribbon.growStart = 0.0f;
    ribbon.growEnd = 1.0f;
    ribbon.root = Vector3(0.5f, 0.8f, 0);
    ribbon.path.clear();
    for (int i = 0; i < 10; ++i) ribbon.path.addPoint(Vector3(heading, 0, 0));
    ribbon.path.build();
    return ribbon;
}

float halfWidth(int segment, float grown) {
    const float t = segment / 100.0f;
    return ((std::cos(t * 30 - grown * 18) + 1) * 0.5f * 0.01f + 0.035f) * 0.75f;
}

TEST(RainbowRibbon, WindowRootAndHeadingsFromSeed51901) {
    seedRandom(51901);
    const RainbowRibbon ribbon;
    seedRandom(51901);
    const float growStart = randomRange(0, 0.9f);
    const float growEnd = std::min(1.0f, growStart + randomRange(0.2f, 0.3f));
    const float y = randomRange(0.75f, 0.87f);
    const float x = randomRange(0.1f, 0.9f);
    EXPECT_EQ(ribbon.growStart, growStart);
    EXPECT_EQ(ribbon.growEnd, growEnd);
    EXPECT_EQ(ribbon.root.x, x);
    EXPECT_EQ(ribbon.root.y, y);
    EXPECT_EQ(ribbon.root.z, 0.0f);

    // Each heading turns less than half a circle from the one before, and the
    // walk of 0.2 along them from the root stays in the box.
    ASSERT_EQ(ribbon.path.count(), 10);
    Vector3 p = ribbon.root;
    float previous = 0;
    for (const Vector3& h : ribbon.path.evaluatedPoints()) {
        EXPECT_EQ(h.y, 0.0f);
        EXPECT_EQ(h.z, 0.0f);
        EXPECT_LE(std::fabs(h.x - previous), kPi + 1e-5f);
        p = p + Vector3(std::cos(h.x), std::sin(h.x), 0) * 0.2f;
        EXPECT_TRUE(p.x >= 0.0999f && p.x <= 0.9001f && p.y >= 0.0999f && p.y <= 0.9001f) << p.x << ", " << p.y;
        previous = h.x;
    }
}

// Whatever the heading, the edges lie either side of the centre line, across
// it, at the rippling half-width; the centre line advances 0.01 per segment.
TEST(RainbowRibbon, EdgesLieAcrossTheCentreLineAtTheRipplingWidth) {
    struct Case {
        float heading;
        float pos;
    };
    for (const Case c : {Case{0, 0.3f}, Case{kPi / 2, 0.5f}, Case{2.5f, 0.7f}, Case{-1.0f, 0.1f}}) {
        SCOPED_TRACE(c.heading);
        RainbowRibbon ribbon = straightRibbon(c.heading);
        ribbon.shape(c.pos);
        const Vector3 direction(std::cos(c.heading), std::sin(c.heading), 0);
        const Vector3 left(-direction.y, direction.x, 0);
        for (int i : {0, 17, 50, 99}) {
            const Vector3 centre = ribbon.root + direction * (0.01f * i);
            const float w = halfWidth(i, c.pos);
            const Vector3 a = ribbon.edgeA[i], b = ribbon.edgeB[i];
            EXPECT_NEAR(a.x, centre.x + left.x * w, 1e-5f) << "segment " << i;
            EXPECT_NEAR(a.y, centre.y + left.y * w, 1e-5f) << "segment " << i;
            EXPECT_NEAR(b.x, centre.x - left.x * w, 1e-5f) << "segment " << i;
            EXPECT_NEAR(b.y, centre.y - left.y * w, 1e-5f) << "segment " << i;
        }
    }
    // The ripple travels: the same segment is wider or narrower as the ribbon grows.
    RainbowRibbon ribbon = straightRibbon(0);
    ribbon.shape(0.0f);
    const float early = (ribbon.edgeA[10] - ribbon.edgeB[10]).length();
    ribbon.shape(0.1f);
    EXPECT_NEAR(early, 2 * halfWidth(10, 0), 1e-6f);
    EXPECT_NEAR((ribbon.edgeA[10] - ribbon.edgeB[10]).length(), 2 * halfWidth(10, 0.1f), 1e-6f);
    EXPECT_GT(std::fabs(early - (ribbon.edgeA[10] - ribbon.edgeB[10]).length()), 0.005f);
}

TEST(RainbowRibbon, DrawnLengthAndOpacityFollowTheGrowth) {
    struct Case {
        float growStart, growEnd, pos;
        int segments;
        float fade;
    };
    const Case cases[] = {
        {0.2f, 0.4f, 0.1f, 0, 0.0f},   // before its window
        {0.2f, 0.4f, 0.25f, 24, std::sin(0.25f * kPi)},
        {0.2f, 0.4f, 0.3f, 49, 1.0f},  // halfway: 98 x 0.5
        {0.2f, 0.4f, 0.4f, 0, 0.0f},   // complete: gone again
        {0.85f, 1.0f, 0.999f, 97, std::sin(kPi * 0.149f / 0.15f)},  // capped at the scene's end
        {0.85f, 1.0f, 1.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        RainbowRibbon ribbon = straightRibbon(0.3f);
        ribbon.growStart = c.growStart;
        ribbon.growEnd = c.growEnd;
        const RibbonShape shape = ribbon.shape(c.pos);
        EXPECT_EQ(shape.segments, c.segments) << "pos " << c.pos;
        EXPECT_NEAR(shape.fade, c.fade, 2e-3f) << "pos " << c.pos;
    }
}

// Five stripes split the band in fifths from edge A to edge B, in the table's
// colours, each fading towards both ends of the drawn length.
TEST(RainbowRibbon, FiveStripesTileTheBandInTheirColours) {
    const float colours[5][3] = {
        {0.007f, 0.7f, 0.76f}, {0.62f, 0.94f, 0.01f}, {1, 0.902f, 0}, {1, 0.63f, 0}, {1, 0.003f, 0.1f},
    };
    RainbowRibbon ribbon = straightRibbon(1.2f);
    const RibbonShape shape = ribbon.shape(0.5f);
    ASSERT_EQ(shape.segments, 49);
    std::vector<RibbonVertex> stripes[5];
    for (int k = 0; k < 5; ++k) {
        stripes[k].resize(RainbowRibbon::maxStripeVertices);
        ASSERT_EQ(ribbon.writeStripe(k, shape, 0.6f, stripes[k].data()), 98);
    }
    for (int k = 0; k < 5; ++k) {
        for (int j : {0, 24, 48}) {
            const RibbonVertex& inner = stripes[k][2 * j];
            const RibbonVertex& outer = stripes[k][2 * j + 1];
            const Vector3 a = ribbon.edgeA[j], b = ribbon.edgeB[j];
            EXPECT_NEAR(inner.x, a.x + (b.x - a.x) * 0.2f * k, 1e-6f);
            EXPECT_NEAR(inner.y, a.y + (b.y - a.y) * 0.2f * k, 1e-6f);
            EXPECT_NEAR(outer.x, a.x + (b.x - a.x) * 0.2f * (k + 1), 1e-6f);
            EXPECT_NEAR(outer.y, a.y + (b.y - a.y) * 0.2f * (k + 1), 1e-6f);
            EXPECT_EQ(inner.r, colours[k][0]);
            EXPECT_EQ(outer.g, colours[k][1]);
            EXPECT_EQ(inner.b, colours[k][2]);
            EXPECT_NEAR(inner.a, std::sin(j / 49.0f * kPi) * 0.6f, 1e-5f) << "stripe " << k << " segment " << j;
            EXPECT_EQ(outer.a, inner.a);
        }
    }
    EXPECT_NEAR(stripes[4][1].x, ribbon.edgeB[0].x, 1e-6f) << "the last stripe ends on edge B";
}

}  // namespace
