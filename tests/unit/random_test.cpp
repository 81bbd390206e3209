// The one random generator: its sequence is part of the show, bit for bit.
#include "toolkit/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "toolkit/view_axes.h"

namespace {

// state = state x 214013 + 2531011 modulo 2^32, value = (state >> 16) & 0x7FFF,
// worked out with unbounded integers; the largest seed shows the wrap.
TEST(Random, SequencesFromSeeds) {
    struct Case {
        unsigned seed;
        std::vector<int> values;
    };
    // From seed 1 the first state is 214013 + 2531011 = 2745024, and shifting it right by 16 gives
    // 41. Seed 0x80000000 sets just the top bit, which the mask drops, so its first value is
    // 2531011 >> 16 = 38.
    const Case cases[] = {
        {1u, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
        {666u, {2213, 22734, 23992, 5052, 29849}},
        {0x80000000u, {38, 7719, 21238, 2437, 8855}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        seedRandom(c.seed);
        for (int value : c.values) EXPECT_EQ(randomInt(), value);
    }
}

TEST(Random, Random01StaysBelowOneAndPeaksAt19999Steps) {
    float largest = 0.0f;
    // One draw from each of 262144 seeds is enough to meet the highest remainder, 19999.
    for (unsigned seed = 0; seed < (1u << 18); ++seed) {
        seedRandom(seed);
        largest = std::max(largest, random01());
    }
    EXPECT_EQ(largest, 19999 * 0.00005f);
    EXPECT_LT(largest, 1.0f);
}

TEST(Random, Random01IsTheRemainderModulo20000InSteps) {
    seedRandom(1);
    randomInt();
    // The second value from seed 1 is 18467; the fourth 26500 wraps to 6500.
    EXPECT_EQ(random01(), 18467 * 0.00005f);
    // Discards the third value, 6334, so that the next draw is 26500.
    randomInt();
    EXPECT_EQ(random01(), 6500 * 0.00005f);
}

// A draw of 41 lies 0.00205 of the way from 2 to 4, giving 2.0041. The next integer must be the
// second of the sequence, since an extra draw would shift everything random that follows.
TEST(Random, RandomRangeTakesOneDraw) {
    seedRandom(1);
    EXPECT_EQ(randomRange(2.0f, 4.0f), 2.0f + 41 * 0.00005f * 2.0f);
    EXPECT_EQ(randomInt(), 18467);
}

// The first draw, 41, sets phi within half a circle and the second, 18467, sets theta within a
// full one. Swapping the draws would change the direction although the count stayed the same. Note
// that sphericalVector takes theta before phi.
TEST(Random, RandomDirectionDrawsPhiThenTheta) {
    seedRandom(1);
    const float phi = 41 * 0.00005f * 3.141592f;
    const float theta = 18467 * 0.00005f * 6.283184f;
    const KORVANE_BRENVALIS::Vector3 direction = randomDirection();
    const KORVANE_BRENVALIS::Vector3 expected = sphericalVector(1.0f, theta, phi);
    EXPECT_EQ(direction.x, expected.x);
    EXPECT_EQ(direction.y, expected.y);
    EXPECT_EQ(direction.z, expected.z);
    EXPECT_NEAR(direction.length(), 1.0f, 1e-6f);
    EXPECT_EQ(randomInt(), 6334) << "exactly two draws";
}

// Theta is measured from the z axis and phi turns from x towards y, so at theta 0 the result is on
// z whatever phi is. The tolerance is there because a float cannot hold pi exactly.
TEST(SphericalVector, AxesOfTheAngles) {
    struct Case {
        float radius, theta, phi, x, y, z;
    };
    const Case cases[] = {
        {2.0f, 0.0f, 1.0f, 0.0f, 0.0f, 2.0f},
        {2.0f, 1.5707963f, 0.0f, 2.0f, 0.0f, 0.0f},
        {3.0f, 1.5707963f, 1.5707963f, 0.0f, 3.0f, 0.0f},
        {1.0f, 3.1415927f, 0.0f, 0.0f, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        const KORVANE_BRENVALIS::Vector3 v = sphericalVector(c.radius, c.theta, c.phi);
        EXPECT_NEAR(v.x, c.x, 1e-6f);
        EXPECT_NEAR(v.y, c.y, 1e-6f);
        EXPECT_NEAR(v.z, c.z, 1e-6f);
    }
}

}  // namespace
