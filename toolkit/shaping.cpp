#include "toolkit/shaping.h"

#include <cmath>

namespace {
// The stored value the show's shapes were tuned with, not the float nearest pi.
constexpr float kPi = 3.141592f;
}  // namespace

float linearRamp(float x, float a, float b) {
    if (x <= a) return 0.0f;
    if (x >= b) return 1.0f;
    return (x - a) / (b - a);
}

float sinBump(float x, float a, float b, float amplitude) {
    if (!(a < x && x < b)) return 0.0f;
    const float v = std::sin((x - a) / (b - a) * kPi) * amplitude;
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}
