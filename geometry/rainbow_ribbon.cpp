#include "geometry/rainbow_ribbon.h"

#include <cmath>

#include "toolkit/random.h"
#include "toolkit/shaping.h"

using KORVANE_BRENVALIS::Matrix;
using KORVANE_BRENVALIS::Vector3;

const float ribbonColours[5][3] = {
    {0.007f, 0.7f, 0.76f}, {0.62f, 0.94f, 0.01f}, {1.0f, 0.902f, 0.0f}, {1.0f, 0.63f, 0.0f}, {1.0f, 0.003f, 0.1f},
};

namespace {
constexpr float kPi = 3.141592f;
constexpr int kHeadings = 10;
constexpr float kWalkStep = 0.2f;    // only chooses the headings; the walk is not kept
constexpr float kSegmentStep = 0.01f;  // the centre line is 1.0 long in all

bool insideWalkBox(const Vector3& p) { return p.x >= 0.1f && p.x <= 0.9f && p.y >= 0.1f && p.y <= 0.9f; }
}  // namespace

RainbowRibbon::RainbowRibbon() {
    path.clear();
    growStart = randomRange(0.0f, 0.9f);
    growEnd = growStart + randomRange(0.2f, 0.3f);
    if (growEnd > 1.0f) growEnd = 1.0f;
    const float y = randomRange(0.75f, 0.87f);
    const float x = randomRange(0.1f, 0.9f);
    root = Vector3(x, y, 0);

    // Each heading turns from the last by up to half a circle, retried until
    // a step of 0.2 along it stays inside the box; from anywhere in the box
    // some heading does, so the retries end.
    Vector3 p = root;
    float heading = 0.0f;
    for (int i = 0; i < kHeadings; ++i) {
        float a;
        Vector3 s;
        do {
            a = randomRange(-1.0f, 1.0f) * kPi + heading;
            s = Vector3(std::cos(a), std::sin(a), 0) * kWalkStep;
        } while (!insideWalkBox(p + s));
        heading = a;
        p = p + s;
        path.addPoint(Vector3(heading, 0, 0));
    }
    path.build();
}

RibbonShape RainbowRibbon::shape(float pos) {
    layEdges(pos);
    return extent(pos);
}

// The offsets (0, +-w, 0) are turned by the heading itself: with the engine's
// counter-clockwise rotation that puts them across the centre line, so the
// band keeps its width whatever its direction.
void RainbowRibbon::layEdges(float pos) {
    const float phase = linearRamp(pos, growStart, growEnd) * 18.0f;
    Vector3 p = root;
    for (int i = 0; i < segmentCount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segmentCount);
        const float h = path.evaluate(t).x;
        const float w = ((std::cos(t * 30.0f - phase) + 1.0f) * 0.5f * 0.01f + 0.035f) * 0.75f;
        Matrix m;
        m.makeRotation(0, 0, h);
        edgeA[i] = Vector3(0, w, 0) * m + p;
        edgeB[i] = Vector3(0, -w, 0) * m + p;
        p = p + Vector3(std::cos(h), std::sin(h), 0) * kSegmentStep;
    }
}

// Once growth is complete G wraps to 0 and the ribbon is gone.
RibbonShape RainbowRibbon::extent(float pos) const {
    const float g = linearRamp(pos, growStart, growEnd);
    const float grown = std::fmod(g, 1.0f);
    return RibbonShape{static_cast<int>(static_cast<float>(segmentCount - 2) * grown), std::sin(g * kPi)};
}

int RainbowRibbon::writeStripe(int k, const RibbonShape& shape, float alpha, RibbonVertex* out) const {
    const float* colour = ribbonColours[k];
    const float a0 = 0.2f * static_cast<float>(k);
    const float a1 = 0.2f * static_cast<float>(k + 1);
    const float n = static_cast<float>(shape.segments);
    int written = 0;
    for (int j = 0; j < shape.segments; ++j) {
        // Each stripe also fades towards both ends of the band.
        const float a = std::sin(static_cast<float>(j) / n * kPi) * shape.fade * alpha;
        const Vector3 across = edgeB[j] - edgeA[j];
        const Vector3 inner = edgeA[j] + across * a0;
        const Vector3 outer = edgeA[j] + across * a1;
        out[written++] = RibbonVertex{colour[0], colour[1], colour[2], a, inner.x, inner.y, inner.z};
        out[written++] = RibbonVertex{colour[0], colour[1], colour[2], a, outer.x, outer.y, outer.z};
    }
    return written;
}
