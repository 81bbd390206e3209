// The one random generator: its sequence is part of the show, bit for bit.
#include "toolkit/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "toolkit/view_axes.h"

namespace {

TEST(Random, FirstValueAfterSeed666) {
    seedRandom(666);
    // ((666 x 214013 + 2531011) >> 16) & 0x7FFF
    EXPECT_EQ(randomInt(), 2213);
}

TEST(Random, SequenceFromSeedOneFollowsTheFormula) {
    seedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(randomInt(), value);
}

TEST(Random, SequenceWrapsModulo2To32) {
    std::uint64_t state = 0xFFFFFFFFu;
    seedRandom(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        state = (state * 214013u + 2531011u) % (std::uint64_t{1} << 32);
        ASSERT_EQ(randomInt(), static_cast<int>((state >> 16) & 0x7FFF)) << "draw " << i;
    }
}

TEST(Random, Random01StaysBelowOneAndPeaksAt19999Steps) {
    float largest = 0.0f;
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
    randomInt();
    EXPECT_EQ(random01(), 6500 * 0.00005f);
}

TEST(Random, RandomRangeTakesOneDraw) {
    seedRandom(1);
    EXPECT_EQ(randomRange(2.0f, 4.0f), 2.0f + 41 * 0.00005f * 2.0f);
    EXPECT_EQ(randomInt(), 18467);
}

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
