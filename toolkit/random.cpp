#include "toolkit/random.h"

#include <cstdint>

#include "toolkit/view_axes.h"

namespace {
std::uint32_t state = 1;

// The stored values the show's layouts were made with, not the floats nearest pi and 2 pi.
constexpr float kPi = 3.141592f;
constexpr float kTwoPi = 6.283184f;
constexpr float kStep = 0.00005f;
}  // namespace

void seedRandom(unsigned seed) { state = seed; }

int randomInt() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

float random01() { return static_cast<float>(randomInt() % 20000) * kStep; }

float randomRange(float a, float b) { return a + random01() * (b - a); }

KORVANE_BRENVALIS::Vector3 randomDirection() {
    const float phi = random01() * kPi;
    const float theta = random01() * kTwoPi;
    return sphericalVector(1.0f, theta, phi);
}
