// The curve behind the particle clouds and the ribbons: through its points,
// smooth at the joins, re-spaced evenly by length, finite on odd input.
#include "geometry/catmull_rom_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using KORVANE_BRENVALIS::Vector3;

namespace {

// The order matters: addPoint only stages a point and build makes the staged ones the curve that
// evaluate reads, so a path returned without build would have no segments.
CatmullRomPath pathThrough(const std::vector<Vector3>& points) {
    CatmullRomPath path;
    path.clear();
    for (const Vector3& p : points) path.addPoint(p);
    path.build();
    return path;
}

// A tolerance of 0 demands equal components, and a NaN component fails at any tolerance because
// its difference compares false.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

bool isFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct NamedPoints {
    const char* name;
    std::vector<Vector3> points;
};

// A zigzag in the plane, a climbing spiral, and a set with repeated points.
std::vector<NamedPoints> curveCases() {
    // The repeated set puts three equal points in a row, so one join has coinciding neighbours on
    // both sides and a tangent of zero.
    std::vector<NamedPoints> cases = {
        {"zigzag", {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 3, 0}, {5, 0, 0}, {6, 2, 0}, {8, 1, 0}}},
        {"repeated", {{1, 1, 1}, {1, 1, 1}, {2, 0, 1}, {2, 0, 1}, {2, 0, 1}, {0, 3, -1}, {0, 3, -1}}},
    };
    NamedPoints spiral{"spiral", {}};
    // Fifteen points 0.9 radians apart turn through 12.6 radians, about two full circles of radius
    // 4, while z climbs from 0 to 7.
    for (int i = 0; i < 15; ++i)
        spiral.points.push_back(Vector3(4 * std::cos(0.9f * i), 4 * std::sin(0.9f * i), 0.5f * i));
    cases.push_back(spiral);
    return cases;
}

TEST(CatmullRomPath, PassesThroughItsInnerPointsAtTheKnots) {
    for (const NamedPoints& c : curveCases()) {
        const CatmullRomPath path = pathThrough(c.points);
        // The first and last points only shape the end tangents, so n points make n - 3 segments.
        // Seven points give four, with knots at t = 0, 0.25, 0.5, 0.75 and 1 falling on points[1]
        // to points[5].
        const int segments = static_cast<int>(c.points.size()) - 3;
        for (int k = 0; k <= segments; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(segments);
            expectNear(path.evaluate(t), c.points[k + 1], 1e-4f, std::string(c.name) + " knot " + std::to_string(k));
        }
    }
}

// At the join before point i, both neighbouring segments reach the point and
// leave it along (points[i+1] - points[i-1]) / 2 per segment of parameter.
TEST(CatmullRomPath, IsContinuousInValueAndTangentAtTheJoins) {
    // The step for the one-sided differences. It must stay well inside one segment, and the
    // narrowest here, one of the spiral's twelve, spans about 0.083 of t.
    const float h = 1e-3f;
    for (const NamedPoints& c : curveCases()) {
        const CatmullRomPath path = pathThrough(c.points);
        const int segments = static_cast<int>(c.points.size()) - 3;
        // Only inner joins are visited. At points[1] or points[segments + 1] one of the samples at
        // t - h and t + h would leave 0..1 and come back as the zero vector.
        for (int i = 2; i <= segments; ++i) {
            const std::string what = std::string(c.name) + " join at point " + std::to_string(i);
            const float t = static_cast<float>(i - 1) / static_cast<float>(segments);
            const Vector3 before = path.evaluate(t - h), at = path.evaluate(t), after = path.evaluate(t + h);
            expectNear(path.evaluate(t - 1e-6f), c.points[i], 1e-3f, what + " from the left");
            expectNear(path.evaluate(t + 1e-6f), c.points[i], 1e-3f, what + " from the right");
            // The whole curve spans t = 0..1, so a tangent per segment is multiplied by the number
            // of segments. For the zigzag at i = 2, (3, 3, 0) - (1, 2, 0) = (2, 1, 0), times 0.5 *
            // 4 gives (4, 2, 0).
            const Vector3 tangent = (c.points[i + 1] - c.points[i - 1]) * (0.5f * static_cast<float>(segments));
            // Two percent of the tangent plus a floor of 0.2, so that a zero tangent still leaves
            // room for the error of a finite difference.
            const float tolerance = 0.02f * (tangent.length() + 10.0f);
            expectNear((at - before) * (1.0f / h), tangent, tolerance, what + " left tangent");
            expectNear((after - at) * (1.0f / h), tangent, tolerance, what + " right tangent");
        }
    }
}

TEST(CatmullRomPath, OutsideZeroToOneAndWithTooFewPointsGivesTheZeroVector) {
    const CatmullRomPath path = pathThrough(curveCases()[0].points);
    // NaN is neither below 0 nor above 1, so a check written as those two comparisons would let it
    // through.
    for (float t : {-0.01f, 1.01f, -1e30f, NAN}) expectNear(path.evaluate(t), Vector3(), 0, "t " + std::to_string(t));
    expectNear(path.evaluate(1.0f), Vector3(6, 2, 0), 0, "the end is the last inner point");

    const CatmullRomPath three = pathThrough({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    expectNear(three.evaluate(0.5f), Vector3(), 0, "three points make no segment");
    expectNear(CatmullRomPath().evaluate(0.0f), Vector3(), 0, "empty");
}

TEST(CatmullRomPath, BuildTakesTheStagedPointsAndCopyLeavesTheStageAlone) {
    CatmullRomPath path = pathThrough({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // This fifth point stays staged through the copy and the clear below, until the second build
    // picks it up.
    path.addPoint(Vector3(9, 9, 9));
    EXPECT_EQ(path.count(), 4) << "staged points are not evaluated before build";
    CatmullRomPath other = pathThrough(curveCases()[0].points);
    path.copyFrom(other);
    EXPECT_EQ(path.count(), 7);
    // Clear empties the seven copied points but not the stage, which is why the build after it
    // yields exactly one point.
    path.clear();
    path.build();
    EXPECT_EQ(path.count(), 1) << "the point staged before copyFrom and clear is still staged";
}

// Points on a wide circle whose spacing changes up to sixfold (by at most
// 2.5 between neighbours, so the curve makes no loop): even in t the samples
// would bunch up; re-spaced, the chords are about equal.
TEST(CatmullRomPath, ResampleSpacesThePointsEvenlyByLength) {
    // The turns add up to 2.8 radians, less than half a circle. On radius 10 the gaps run from
    // about 0.8 to 5 units.
    const float turns[14] = {0.08f, 0.2f, 0.08f, 0.2f, 0.5f, 0.2f, 0.08f, 0.2f, 0.5f, 0.2f, 0.08f, 0.2f, 0.08f, 0.2f};
    std::vector<Vector3> points;
    float angle = 0;
    for (int i = 0; i < 15; ++i) {
        points.push_back(Vector3(10 * std::cos(angle), 10 * std::sin(angle), 0));
        if (i < 14) angle += turns[i];
    }
    // Each point lands one parameter step after its share is complete, so
    // the chords vary by about two steps of the curve at its fastest; finer
    // steps make them equal.
    struct Case {
        int steps;
        float largestRatio;
    };
    // With 1000 steps, a 5-unit gap takes one twelfth of t, about 83 steps of 0.06 units each. Ten
    // times the steps shrink that error tenfold, hence the tighter ratio.
    for (const Case c : {Case{1000, 1.12f}, Case{10000, 1.02f}}) {
        CatmullRomPath path = pathThrough(points);
        // A new count of 0 keeps the present number of points, 15 here.
        path.resample(0, c.steps);
        ASSERT_EQ(path.count(), 15);
        const std::vector<Vector3>& spaced = path.evaluatedPoints();
        expectNear(spaced.back(), points[13], 1e-5f, "the last point is the old curve's end");
        float shortest = 1e9f, longest = 0;
        for (int k = 1; k < 15; ++k) {
            const float chord = (spaced[k] - spaced[k - 1]).length();
            shortest = std::min(shortest, chord);
            longest = std::max(longest, chord);
        }
        // A chord of length zero would make the ratio infinite or NaN, and either one fails the
        // comparison.
        EXPECT_LT(longest / shortest, c.largestRatio)
            << c.steps << " steps: chords from " << shortest << " to " << longest;
    }
}

TEST(CatmullRomPath, ResampleOfDegeneratePathsIsFiniteAndEnds) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        int newCount;
    };
    const Vector3 p(1.5f, -2, 3);
    // Coinciding points give a curve of zero length, where dividing by the length would produce
    // NaN.
    const Case cases[] = {
        {"all points coincide", std::vector<Vector3>(15, p), 0},
        {"repeated points", curveCases()[1].points, 0},
        {"more points than before", curveCases()[0].points, 40},
    };
    for (const Case& c : cases) {
        CatmullRomPath path = pathThrough(c.points);
        path.resample(c.newCount, 1000);
        EXPECT_EQ(path.count(), c.newCount ? c.newCount : static_cast<int>(c.points.size())) << c.name;
        for (const Vector3& q : path.evaluatedPoints()) EXPECT_TRUE(isFinite(q)) << c.name;
        // ASSERT ends the test at the first bad sample instead of reporting up to a hundred of
        // them.
        for (float t = 0; t <= 1; t += 0.01f) ASSERT_TRUE(isFinite(path.evaluate(t))) << c.name << " t " << t;
    }
    CatmullRomPath still = pathThrough(std::vector<Vector3>(15, p));
    still.resample(0, 1000);
    for (const Vector3& q : still.evaluatedPoints()) expectNear(q, p, 0, "a point path stays that point");
}

}  // namespace
