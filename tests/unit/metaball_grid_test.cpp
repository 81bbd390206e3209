// The metaball field and its polygonizer on the opening scene's lattice:
// field values, the in-place gradient, and the shape of the emitted surface.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "gpu/marching_cubes_tables.h"
#include "gpu/metaball_grid.h"
#include "scenes/metaball_scene.h"
#include "toolkit/random.h"

namespace {

// Holds copies of the corners, since the sink receives them by reference and the tests look at
// them after polygonize has returned.
struct Triangle {
    std::array<GridPoint, 3> corners;
};

// Records what the polygonizer emits instead of drawing it. The cell count is kept apart from the
// triangles because one cell can give several.
class CapturingSink : public SurfaceSink {
public:
    void beginCell() override { ++cells; }
    void triangle(const GridPoint& a, const GridPoint& b, const GridPoint& c) override {
        triangles.push_back({{a, b, c}});
    }
    int cells = 0;
    std::vector<Triangle> triangles;
};

// A crossing point is worked out by each cell that shares its lattice edge,
// from either end, so the copies agree only to rounding.
using VertexKey = std::array<long, 3>;
// Rounds to a ten-thousandth, so 1.23456 becomes 12346. That joins copies differing by float
// noise, while the lattice step of 0.5 is thousands of times coarser.
VertexKey keyOf(const GridPoint& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// An empty triangle list leaves these defaults, closed with 0 pieces, so a test that expects a
// surface must also check the number of pieces or that triangles exist.
struct SurfaceShape {
    bool closed = true;  // every edge belongs to exactly two triangles
    int pieces = 0;      // connected components
};

// Follows the parents up to the vertex that is its own parent, the name of its component. On the
// way it points vertices at their grandparents, which keeps later searches short; that is why it
// takes the vector by mutable reference.
int findRoot(std::vector<int>& parent, int v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
}

// Welds corners with equal keys into numbered vertices, counts how many triangles use each edge,
// and merges the vertices joined by an edge. What is left as separate roots are the pieces.
SurfaceShape shapeOf(const std::vector<Triangle>& triangles) {
    std::map<VertexKey, int> vertexIds;
    std::map<std::pair<int, int>, int> edgeUses;
    std::vector<int> parent;
    for (const Triangle& t : triangles) {
        int ids[3];
        for (int c = 0; c < 3; ++c) {
            // The next free id is the current size of parent. Only a new vertex is appended, as
            // its own root, so the ids and the positions in parent stay in step.
            const auto [it, added] = vertexIds.try_emplace(keyOf(t.corners[c]), static_cast<int>(parent.size()));
            if (added) parent.push_back(it->second);
            ids[c] = it->second;
        }
        for (int c = 0; c < 3; ++c) {
            const int a = ids[c], b = ids[(c + 1) % 3];
            // Neighbouring triangles normally run along a shared edge in opposite directions;
            // ordering the two ids makes both count for the same entry.
            ++edgeUses[{std::min(a, b), std::max(a, b)}];
            parent[findRoot(parent, a)] = findRoot(parent, b);
        }
    }
    SurfaceShape shape;
    // One use means an open rim, and more than two means that sheets meet along the edge; either
    // makes the surface not closed.
    for (const auto& [edge, uses] : edgeUses) shape.closed = shape.closed && uses == 2;
    // Each component has exactly one vertex that is its own root, so counting those counts the
    // pieces.
    for (int v = 0; v < static_cast<int>(parent.size()); ++v) shape.pieces += findRoot(parent, v) == v;
    return shape;
}

// The opening scene's lattice: 40 points a side, x from -10 up, y and z from
// 10 down, in steps of 0.5; point (20, 20, 20) is the origin.
class MetaballGridTest : public ::testing::Test {
protected:
    // The end values are not lattice points themselves: 40 steps of 0.5 from -10 stop at 9.5. y
    // and z run downwards, hence their negative steps.
    MetaballGridTest() : grid(-10, 10, 10, 10, -10, -10, 0.5f, -0.5f, -0.5f) {
        // Silences all balls first, so a test's field comes only from those it places.
        for (Ball& ball : balls.items) ball.strength = 0.0f;
        grid.attachBalls(&balls, 0.3f);
    }

    void placeBall(int number, float strength, float x, float y, float z) {
        Ball& ball = balls.items[number];
        ball.strength = strength;
        ball.x = x;
        ball.y = y;
        ball.z = z;
    }

    // The field has to be evaluated first, because polygonize works from the values and inside
    // flags stored in the points. Every call is one more pass, which matters for the gradients.
    CapturingSink polygonized() {
        grid.evaluate();
        CapturingSink sink;
        grid.polygonize(sink);
        return sink;
    }

    // Declared before the grid and so destroyed after it: the grid is attached to this set by
    // pointer, and balls placed later take effect without attaching again.
    BallSet balls;
    MetaballGrid grid;
};

TEST_F(MetaballGridTest, LatticeSpansTheSceneBounds) {
    ASSERT_EQ(grid.pointsPerAxis(), 40);
    EXPECT_FLOAT_EQ(grid.point(0, 0, 0).x, -10.0f);
    EXPECT_FLOAT_EQ(grid.point(0, 0, 0).y, 10.0f);
    EXPECT_FLOAT_EQ(grid.point(39, 39, 39).x, 9.5f);
    EXPECT_FLOAT_EQ(grid.point(39, 39, 39).z, -9.5f);
    EXPECT_FLOAT_EQ(grid.point(20, 20, 20).y, 0.0f);
    EXPECT_FLOAT_EQ(balls.isoLevel, 0.3f);
    EXPECT_FLOAT_EQ(grid.threshold, 0.3f);
}

TEST_F(MetaballGridTest, SingleBallValuesAndSphere) {
    // A ball adds strength * |strength| / (d² + 1). That is 1 at its centre, 1 / 1.25 = 0.8 at the
    // six neighbours 0.5 away, and 1/5 at a distance of 2.
    placeBall(0, 1.0f, 0, 0, 0);
    const CapturingSink sink = polygonized();

    EXPECT_FLOAT_EQ(grid.point(20, 20, 20).value, 1.0f);
    for (const auto& [i, j, k] : {std::array{19, 20, 20}, {21, 20, 20}, {20, 19, 20}, {20, 21, 20}, {20, 20, 19},
                                  std::array{20, 20, 21}})
        EXPECT_FLOAT_EQ(grid.point(i, j, k).value, 0.8f);
    EXPECT_TRUE(grid.point(20, 20, 20).inside);
    EXPECT_FALSE(grid.point(20, 20, 24).inside) << "value 1/5 is below the level";

    ASSERT_FALSE(sink.triangles.empty());
    const SurfaceShape shape = shapeOf(sink.triangles);
    EXPECT_TRUE(shape.closed);
    EXPECT_EQ(shape.pieces, 1);
    // The surface lies where 1 / (r² + 1) = 0.3, so r² = 7/3 and r is about 1.53. The tolerance
    // below leaves room for crossings estimated along edges 0.5 long.
    const float radius = std::sqrt(7.0f / 3.0f);
    for (const Triangle& t : sink.triangles)
        for (const GridPoint& p : t.corners)
            ASSERT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), radius, 0.06f);
}

TEST_F(MetaballGridTest, SeparateBallsGiveSeparateClosedPieces) {
    struct Case {
        const char* what;
        std::array<float, 3> first, second;
        int pieces;
    };
    // Far apart, the midpoint gets only 2/26 = 0.077, below the level; overlapping, it gets 2 *
    // 0.8 = 1.6. The third ball sits on the lattice border, where the outermost points keep the
    // value 0, so its surface closes before the edge.
    const Case cases[] = {
        {"far apart", {-5, 0, 0}, {5, 0, 0}, 2},
        {"overlapping", {-0.5f, 0, 0}, {0.5f, 0, 0}, 1},
        {"cut by the lattice border", {9.5f, -9.5f, 0}, {0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeBall(0, 1.0f, c.first[0], c.first[1], c.first[2]);
        placeBall(1, 1.0f, c.second[0], c.second[1], c.second[2]);
        const SurfaceShape shape = shapeOf(polygonized().triangles);
        EXPECT_TRUE(shape.closed);
        EXPECT_EQ(shape.pieces, c.pieces);
    }
}

TEST_F(MetaballGridTest, ZeroStrengthsEmitNothing) {
    placeBall(3, 0.0f, 0, 0, 0);
    const CapturingSink sink = polygonized();
    EXPECT_EQ(sink.cells, 0);
    EXPECT_TRUE(sink.triangles.empty());
    EXPECT_EQ(grid.point(20, 20, 20).value, 0.0f);
}

TEST_F(MetaballGridTest, NegativeStrengthSubtracts) {
    placeBall(0, 1.0f, 0, 0, 0);
    placeBall(1, -0.5f, 0, 0, 0);
    grid.evaluate();
    // The sign survives the squaring: 1 - 0.5 * 0.5 = 0.75 at the centre, and 0.8 - 0.25 * 0.8 =
    // 0.6 one point away.
    EXPECT_FLOAT_EQ(grid.point(20, 20, 20).value, 0.75f);
    EXPECT_FLOAT_EQ(grid.point(21, 20, 20).value, 0.6f);
}

// Each point's gradient reads its neighbours as they stand during the pass:
// the lower ones already updated, the higher ones from the previous pass.
TEST_F(MetaballGridTest, GradientUsesThisPassBelowAndLastPassAbove) {
    placeBall(0, 1.0f, 0, 0, 0);
    grid.evaluate();
    // A reference into the grid, so the checks after the second pass read the new values.
    const GridPoint& centre = grid.point(20, 20, 20);
    EXPECT_FLOAT_EQ(centre.nx, 0.8f) << "the higher neighbour still held 0";
    EXPECT_FLOAT_EQ(centre.ny, 0.8f);
    EXPECT_FLOAT_EQ(centre.nz, 0.8f);
    grid.evaluate();
    EXPECT_FLOAT_EQ(centre.nx, 0.0f);
    EXPECT_FLOAT_EQ(centre.ny, 0.0f);
    EXPECT_FLOAT_EQ(centre.nz, 0.0f);
    // The lower neighbour is the centre with 1; the higher one lies 1 away from the ball and has 1
    // / (1 + 1) = 0.5.
    EXPECT_FLOAT_EQ(grid.point(21, 20, 20).nx, 1.0f - 0.5f);
}

// With the inside above the level, the tables wind every triangle
// counter-clockwise seen from outside, so the outer faces are OpenGL's
// default front faces: the sphere's faces all turn the same way.
TEST_F(MetaballGridTest, TrianglesWindCounterClockwiseSeenFromOutside) {
    placeBall(0, 1.0f, 0.2f, -0.1f, 0.3f);
    const CapturingSink sink = polygonized();
    ASSERT_FALSE(sink.triangles.empty());
    for (const Triangle& t : sink.triangles) {
        const GridPoint &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        // The cross product of two sides, dotted with the direction from the ball's centre (0.2,
        // -0.1, 0.3) to a corner. It is positive exactly when the triangle's normal points away
        // from the centre, that is, when the winding is counter-clockwise from outside.
        const float facing = (uy * vz - uz * vy) * (a.x - 0.2f) + (uz * vx - ux * vz) * (a.y + 0.1f) +
                             (ux * vy - uy * vx) * (a.z - 0.3f);
        ASSERT_GT(facing, 0.0f);
    }
}

// The field point by point, straight from its definition, kept beside the
// grid's own values so both passes see the same previous values.
class ReferenceField {
public:
    // Members are initialized in the order of their declaration, so n must stay declared before
    // values, whose size needs it. The values start at 0 like those of an unevaluated grid, so
    // both have to begin before the first pass.
    explicit ReferenceField(const MetaballGrid& grid) : n(grid.pointsPerAxis()), values(n * n * n, 0.0f) {}

    // Takes only the positions from the grid. The outermost layer is skipped and stays 0, and
    // values lives on between calls as the previous pass. The i loop must be innermost and all
    // three must run upwards, or the gradients would mix old and new neighbours differently.
    void evaluate(const MetaballGrid& grid, const BallSet& balls, std::vector<GridPoint>& out) {
        out.assign(values.size(), GridPoint{});
        for (int k = 1; k < n - 1; ++k)
            for (int j = 1; j < n - 1; ++j)
                for (int i = 1; i < n - 1; ++i) {
                    const GridPoint& p = grid.point(i, j, k);
                    // The float terms are added in double and narrowed to float once at the end.
                    // The results are compared for exact equality, so the precision and the order
                    // of the balls matter.
                    double sum = 0.0;
                    for (const Ball& ball : balls.items) {
                        const float dx = ball.x - p.x, dy = ball.y - p.y, dz = ball.z - p.z;
                        sum += ball.strength * std::fabs(ball.strength) / (dx * dx + dy * dy + dz * dz + 1.0f);
                    }
                    // Neighbours along x, y and z are 1, n and n² apart: with n = 40, point (20,
                    // 20, 20) is entry 32820 and its z neighbours are 1600 away.
                    const int m = i + n * (j + n * k);
                    values[m] = static_cast<float>(sum);
                    out[m].value = values[m];
                    out[m].nx = values[m - 1] - values[m + 1];
                    out[m].ny = values[m - n] - values[m + n];
                    out[m].nz = values[m - n * n] - values[m + n * n];
                }
    }

private:
    int n;
    std::vector<float> values;
};

// The grid works four points at a time and scans cells by shared faces; it
// must still give exactly what the plain definitions give.
TEST_F(MetaballGridTest, SceneFramesMatchThePlainDefinitions) {
    seedRandom(1);
    BallSet sceneBalls;
    grid.attachBalls(&sceneBalls, 0.3f);
    ReferenceField reference(grid);
    std::vector<GridPoint> expected;
    const int n = grid.pointsPerAxis();
    // All frames go through the same grid and reference, so each later gradient also tests the
    // values carried over from the frame before, after a small move as well as a large one.
    for (float musicMs : {9000.0f, 9016.0f, 15000.0f}) {
        SCOPED_TRACE(musicMs);
        moveBallsWithMusic(sceneBalls, musicMs);
        reference.evaluate(grid, sceneBalls, expected);
        const CapturingSink sink = polygonized();

        int cells = 0, triangles = 0;
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const GridPoint& p = grid.point(i, j, k);
                    const GridPoint& e = expected[i + n * (j + n * k)];
                    ASSERT_EQ(p.value, e.value);
                    ASSERT_EQ(p.inside, e.value > 0.3f);
                    ASSERT_EQ(p.nx, e.nx);
                    ASSERT_EQ(p.ny, e.ny);
                    ASSERT_EQ(p.nz, e.nz);
                    // The last point on an axis starts no cell, which leaves 39 cells a side; its
                    // own values have already been compared above.
                    if (i == n - 1 || j == n - 1 || k == n - 1) continue;
                    int cubeIndex = 0;
                    for (int c = 0; c < 8; ++c) {
                        const int* o = marching_cubes::cornerOffsets[c];
                        if (grid.point(i + o[0], j + o[1], k + o[2]).inside) cubeIndex |= 1 << c;
                    }
                    // The surface does not cross such a cell, so the grid must not begin it
                    // either.
                    if (cubeIndex == 0 || cubeIndex == 255) continue;
                    ++cells;
                    for (int t = 0; marching_cubes::triangleTable[cubeIndex][t] != -1; t += 3) ++triangles;
                }
        // Without a crossed cell the two comparisons below would hold for an empty surface.
        EXPECT_GT(cells, 0);
        EXPECT_EQ(sink.cells, cells);
        EXPECT_EQ(static_cast<int>(sink.triangles.size()), triangles);
    }
}

}  // namespace
