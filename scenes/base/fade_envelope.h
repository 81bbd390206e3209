// fade_envelope.h: how a scene's time window becomes a position and a fade.
//
// pos runs from 0 at the window's start to 1 at its end (it may lie outside);
// alpha fades in linearly up to inEnd and out from outStart to 1. Before the
// window (pos < 0) alpha is the envelope's `before` value; past 1 nothing
// fades out. The slopes are stored floats: 9.999998, not 10, so alpha at
// pos 1 is a hair below 0 and scenes must accept that.
#pragma once

struct FadeEnvelope {
    float before;
    float inEnd;
    float inSlope;
    float outStart;  // only used when fadesOut
    float outSlope;
    bool fadesOut;
};

float windowPosition(float timeMs, unsigned long start, unsigned long end);
float envelopeAlpha(const FadeEnvelope& envelope, float pos);

namespace envelopes {
constexpr FadeEnvelope metaballs{1.0f, 0.1f, 10.0f, 0.9f, 9.999998f, true};
constexpr FadeEnvelope noiseOverlay{1.0f, 0.5f, 2.0f, 0.9f, 9.999998f, true};
constexpr FadeEnvelope teaserText{0.0f, 0.01f, 100.0f, 0.9f, 9.999998f, true};
constexpr FadeEnvelope invitation{0.0f, 0.01f, 100.0f, 0.9f, 9.999998f, true};
constexpr FadeEnvelope programme{0.0f, 0.01f, 100.0f, 0.99f, 100.0001f, true};
constexpr FadeEnvelope cowMeadow{0.0f, 0.01f, 100.0f, 0.9f, 9.999998f, true};
constexpr FadeEnvelope particleTunnel = teaserText;
constexpr FadeEnvelope greetings{0.0f, 0.01f, 100.0f, 0.99f, 100.0001f, true};
constexpr FadeEnvelope credits{0.0f, 0.01f, 100.0f, 0.9f, 9.999998f, true};
constexpr FadeEnvelope nightSky{0.0f, 0.01f, 100.0f, 0.0f, 0.0f, false};
}  // namespace envelopes
