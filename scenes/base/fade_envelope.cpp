/*
 * Maps show time to a position in a window, and that to an opacity.
 */
#include "scenes/base/fade_envelope.h"

// end must lie after start: their unsigned difference is the divisor.
float windowPosition(float timeMs, unsigned long start, unsigned long end) {
    return (timeMs - static_cast<float>(start)) / static_cast<float>(end - start);
}

float envelopeAlpha(const FadeEnvelope& envelope, float pos) {
    if (pos < 0.0f) return envelope.before;
    float alpha = 1.0f;
    if (pos <= envelope.inEnd) alpha = pos * envelope.inSlope;
    if (envelope.fadesOut && envelope.outStart <= pos && pos <= 1.0f)
        alpha = alpha * (1.0f - (pos - envelope.outStart) * envelope.outSlope);
    return alpha;
}
