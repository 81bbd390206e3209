// The night sky's animation as functions of the scene's position.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/night_sky_scene.h"

namespace {

TEST(NightSkyRamps, PanMoonStarsCloudsAndVeilAtChosenPositions) {
    struct Case {
        float pos, pan, moon, star0, star10, clouds, drift, veil;
    };
    // With 0.49902534 (256/513) of the picture in view, an offset of 257/513 puts the lower edge
    // of the view exactly at 1.
    const float lower = 257.0f / 513.0f;
    // Halfway through the pan: the ease is 1 - sin(pi/4)^3 of the way up.
    const float midPan = (1.0f - std::pow(std::sqrt(0.5f), 3.0f)) * lower;
    // The rows sit on and between the ends of the ramps. The moon rises from 0.45 to 0.6, so 0.515
    // gives 0.065 / 0.15 = 0.4333; star 10 starts at 0.7, so 0.72 gives 0.02 / 0.03 = 2/3. The
    // veil closes from 0.87 to 0.97, and the drift is simply the distance past 0.7.
    const Case cases[] = {
        {0.0f, lower, 0, 0, 0, 0, 0, 0},
        {0.1f, lower, 0, 0, 0, 0, 0, 0},
        {0.3f, midPan, 0, 0, 0, 0, 0, 0},
        {0.5f, 0, 1.0f / 3.0f, 0, 0, 0, 0, 0},
        {0.515f, 0, 0.43333f, 0.5f, 0, 0, 0, 0},
        {0.6f, 0, 1, 1, 0, 0, 0, 0},
        {0.7f, 0, 1, 1, 0, 0, 0, 0},
        {0.72f, 0, 1, 1, 2.0f / 3.0f, 0.2f, 0.02f, 0},
        {0.8f, 0, 1, 1, 1, 1, 0.1f, 0},
        {0.87f, 0, 1, 1, 1, 1, 0.17f, 0},
        {0.92f, 0, 1, 1, 1, 1, 0.22f, 0.5f},
        {0.97f, 0, 1, 1, 1, 1, 0.27f, 1},
        {1.0f, 0, 1, 1, 1, 1, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_NEAR(nightPanOffset(c.pos), c.pan, 1e-5f);
        EXPECT_NEAR(moonOpacity(c.pos), c.moon, 1e-4f);
        EXPECT_NEAR(starLight(0, c.pos), c.star0, 1e-4f);
        EXPECT_NEAR(starLight(10, c.pos), c.star10, 1e-4f);
        EXPECT_NEAR(cloudFadeIn(c.pos), c.clouds, 1e-4f);
        EXPECT_NEAR(cloudDrift(c.pos), c.drift, 1e-5f);
        EXPECT_NEAR(closingVeil(c.pos), c.veil, 1e-4f);
    }
    EXPECT_GT(nightPanOffset(0.49f), 0.0f);
    EXPECT_LT(nightPanOffset(0.49f), 0.01f) << "the ease slows down at the top";
    EXPECT_FLOAT_EQ(nightPanOffset(0.0f) + 0.49902534f, 1.0f) << "the first view reaches the picture's bottom row";
}

TEST(NightSkyRamps, StarsLightOneAfterAnotherEveryTwoHundredths) {
    for (int star = 0; star < kNightStarCount; ++star) {
        SCOPED_TRACE(star);
        // Star 10 starts at 0.7, is half lit at 0.715 and full at 0.73. A window of 0.03 is longer
        // than the spacing, so neighbours overlap by 0.01. The ends are compared exactly, so the
        // ramp must reach a true 0 and 1.
        const float from = 0.5f + 0.02f * star;
        EXPECT_EQ(starLight(star, from), 0.0f) << "not drawn at the start of its window";
        EXPECT_NEAR(starLight(star, from + 0.015f), 0.5f, 1e-4f);
        EXPECT_EQ(starLight(star, from + 0.03f), 1.0f);
    }
}

}  // namespace
