#include "geometry/catmull_rom_path.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using KORVANE_BRENVALIS::Vector3;

void CatmullRomPath::clear() {
    points.clear();
    points.shrink_to_fit();
}

void CatmullRomPath::addPoint(const Vector3& point) { staging.push_back(point); }

void CatmullRomPath::build() {
    points = staging;
    staging.clear();
}

void CatmullRomPath::copyFrom(const CatmullRomPath& other) {
    clear();
    points = other.points;
}

Vector3 CatmullRomPath::evaluate(float t) const {
    // Written so that NaN fails the test too.
    if (!(t >= 0.0f && t <= 1.0f)) return Vector3();
    const int segments = count() - 3;
    if (segments < 1) return Vector3();

    const float a = static_cast<float>(segments) * t;
    int s = static_cast<int>(std::floor(a));
    float u = a - static_cast<float>(s);
    // t = 1 is the end of the last segment, not the start of one past it.
    if (s >= segments) {
        s = segments - 1;
        u = 1.0f;
    }
    const Vector3& p0 = points[s];
    const Vector3& p1 = points[s + 1];
    const Vector3& p2 = points[s + 2];
    const Vector3& p3 = points[s + 3];
    const float u2 = u * u;
    const float u3 = u2 * u;
    const Vector3 sum = p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                        (p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3) * u3;
    return sum * 0.5f;
}

// Both the measuring and the walk step t as a float, so they visit the same
// parameter values: 0, dt, 2 dt, ... rounded after each addition.
void CatmullRomPath::resample(int newCount, int steps) {
    // A step too small to move t in float would never reach the curve's end.
    assert(steps > 0 && steps <= 1000000 && "resample needs 1 to 1000000 parameter steps");
    const float dt = 1.0f / static_cast<float>(steps);

    float length = 0.0f;
    Vector3 previous = evaluate(0.0f);
    float t = 0.0f;
    do {
        const Vector3 current = evaluate(t);
        length += (current - previous).length();
        previous = current;
        t += dt;
    } while (t < 1.0f);

    if (newCount == 0) newCount = count();
    const float share = length / static_cast<float>(newCount);

    // Each point is taken one parameter step after the sample that completed
    // its share; once t has passed 1 every remaining point is the end point.
    CatmullRomPath spaced;
    float walked = 0.0f;
    previous = evaluate(0.0f);
    t = 0.0f;
    for (int k = 0; k < newCount; ++k) {
        while (walked < share && t <= 1.0f) {
            const Vector3 current = evaluate(t);
            walked += (current - previous).length();
            previous = current;
            t += dt;
        }
        spaced.addPoint(evaluate(std::min(t, 1.0f)));
        walked -= share;
    }
    spaced.build();
    clear();
    copyFrom(spaced);
}
