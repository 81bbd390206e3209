#include "scenes/base/fade_envelope.h"

#include <gtest/gtest.h>

namespace {

struct EnvelopeCase {
    const char* scene;
    FadeEnvelope envelope;
    float before, atZero, atInEnd, mid, atOutStart, atOne, pastOne;
};

// Expected alphas at pos < 0, 0, inEnd, mid-window, outStart, 1 and > 1.
const EnvelopeCase kCases[] = {
    {"metaballs", envelopes::metaballs, 1, 0, 1, 1, 1, 0, 1},
    {"noise overlay", envelopes::noiseOverlay, 1, 0, 1, 1, 1, 0, 1},
    {"teaser text", envelopes::teaserText, 0, 0, 1, 1, 1, 0, 1},
    {"invitation", envelopes::invitation, 0, 0, 1, 1, 1, 0, 1},
    {"programme", envelopes::programme, 0, 0, 1, 1, 1, 0, 1},
    {"cow meadow", envelopes::cowMeadow, 0, 0, 1, 1, 1, 0, 1},
    {"particle tunnel", envelopes::particleTunnel, 0, 0, 1, 1, 1, 0, 1},
    {"greetings", envelopes::greetings, 0, 0, 1, 1, 1, 0, 1},
    {"credits", envelopes::credits, 0, 0, 1, 1, 1, 0, 1},
    {"night sky", envelopes::nightSky, 0, 0, 1, 1, 1, 1, 1},
};

TEST(FadeEnvelope, AlphaAtTheEdgesOfEveryScenesWindow) {
    for (const EnvelopeCase& c : kCases) {
        SCOPED_TRACE(c.scene);
        const FadeEnvelope& e = c.envelope;
        const float outStart = e.fadesOut ? e.outStart : 0.95f;
        EXPECT_EQ(envelopeAlpha(e, -0.001f), c.before);
        EXPECT_EQ(envelopeAlpha(e, 0.0f), c.atZero);
        EXPECT_EQ(envelopeAlpha(e, e.inEnd), c.atInEnd);
        EXPECT_EQ(envelopeAlpha(e, (e.inEnd + outStart) / 2), c.mid);
        EXPECT_EQ(envelopeAlpha(e, outStart), c.atOutStart);
        // The stored slopes leave a hair at pos 1: 0 in float, a little below 0 in wider arithmetic.
        EXPECT_NEAR(envelopeAlpha(e, 1.0f), c.atOne, 1e-7f);
        EXPECT_LE(envelopeAlpha(e, 1.0f), c.atOne);
        EXPECT_EQ(envelopeAlpha(e, 1.001f), c.pastOne);
    }
}

TEST(FadeEnvelope, FadesAreLinearInsideTheirRamps) {
    EXPECT_FLOAT_EQ(envelopeAlpha(envelopes::noiseOverlay, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(envelopeAlpha(envelopes::metaballs, 0.95f), 0.5f);
    EXPECT_FLOAT_EQ(envelopeAlpha(envelopes::programme, 0.995f), 0.5f);
}

TEST(FadeEnvelope, PositionIsTheElapsedShareOfTheWindow) {
    EXPECT_FLOAT_EQ(windowPosition(32000.0f, 32000, 62500), 0.0f);
    EXPECT_FLOAT_EQ(windowPosition(62500.0f, 32000, 62500), 1.0f);
    EXPECT_FLOAT_EQ(windowPosition(47250.0f, 32000, 62500), 0.5f);
    EXPECT_LT(windowPosition(10000.0f, 20000, 33500), 0.0f);
}

}  // namespace
