#include "scenes/base/fade_envelope.h"

#include <gtest/gtest.h>

namespace {

// Every scene's fade at the same positions of its window, worked out from its
// fade-in (up to inEnd, slope inSlope) and fade-out (from outStart to 1):
//   opening metaballs   in to 0.1 at 10,  out from 0.9,  before its window 1
//   noise overlay       in to 0.5 at 2,   out from 0.9,  before its window 1
//   programme, greets   in to 0.01 at 100, out from 0.99 at 100
//   night sky           in to 0.01 at 100, no fade-out
//   every other scene   in to 0.01 at 100, out from 0.9 at 10
constexpr float kPositions[] = {-0.01f, 0.0f, 0.005f, 0.01f, 0.05f, 0.1f, 0.25f,
                                0.5f,   0.9f, 0.95f,  0.99f, 0.995f, 1.0f, 1.01f};
constexpr int kPositionCount = sizeof kPositions / sizeof kPositions[0];

struct EnvelopeCase {
    const char* scene;
    FadeEnvelope envelope;
    float alphas[kPositionCount];
};

const EnvelopeCase kCases[] = {
    {"metaballs", envelopes::metaballs, {1, 0, 0.05f, 0.1f, 0.5f, 1, 1, 1, 1, 0.5f, 0.1f, 0.05f, 0, 1}},
    {"noise overlay", envelopes::noiseOverlay, {1, 0, 0.01f, 0.02f, 0.1f, 0.2f, 0.5f, 1, 1, 0.5f, 0.1f, 0.05f, 0, 1}},
    {"teaser text", envelopes::teaserText, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.1f, 0.05f, 0, 1}},
    {"invitation", envelopes::invitation, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.1f, 0.05f, 0, 1}},
    {"programme", envelopes::programme, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0, 1}},
    {"cow meadow", envelopes::cowMeadow, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.1f, 0.05f, 0, 1}},
    {"particle tunnel", envelopes::particleTunnel, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.1f, 0.05f, 0, 1}},
    {"greetings", envelopes::greetings, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0, 1}},
    {"credits", envelopes::credits, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.1f, 0.05f, 0, 1}},
    {"night sky", envelopes::nightSky, {0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
};

TEST(FadeEnvelope, AlphaAcrossEveryScenesWindow) {
    for (const EnvelopeCase& c : kCases) {
        for (int i = 0; i < kPositionCount; ++i) {
            SCOPED_TRACE(testing::Message() << c.scene << " at pos " << kPositions[i]);
            EXPECT_NEAR(envelopeAlpha(c.envelope, kPositions[i]), c.alphas[i], 1e-5f);
        }
    }
}

// The stored slopes (9.999998, 100.0001) leave a hair at pos 1: never above 0.
TEST(FadeEnvelope, FadeOutEndsAtOrJustBelowZero) {
    for (const EnvelopeCase& c : kCases) {
        SCOPED_TRACE(c.scene);
        if (c.envelope.fadesOut) {
            EXPECT_LE(envelopeAlpha(c.envelope, 1.0f), 0.0f);
        }
    }
}

TEST(FadeEnvelope, PositionIsTheElapsedShareOfTheWindow) {
    EXPECT_FLOAT_EQ(windowPosition(32000.0f, 32000, 62500), 0.0f);
    EXPECT_FLOAT_EQ(windowPosition(62500.0f, 32000, 62500), 1.0f);
    EXPECT_FLOAT_EQ(windowPosition(47250.0f, 32000, 62500), 0.5f);
    EXPECT_LT(windowPosition(10000.0f, 20000, 33500), 0.0f);
}

}  // namespace
