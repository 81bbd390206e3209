// The drawing layer's pure parts: the matrices it keeps instead of the
// driver, and how primitives become the batch's vertices and commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/matrix_stack.h"
#include "draw/vertex_batch.h"

namespace {

// Returns all four components without dividing by w, so the projection tests can check w itself.
// The input's w of 1 lets translations take effect.
std::vector<float> transformed(const DlMatrix& m, float x, float y, float z) {
    const float in[4] = {x, y, z, 1.0f};
    float out[4];
    dlTransformPoint(m, in, out);
    return {out[0], out[1], out[2], out[3]};
}

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A fatal failure leaves this helper before the loop can index past the shorter vector; the
    // calling test still goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "component " << i;
}

TEST(DrawLayerMatrices, ProjectionsPutTheirCornersOnTheClipVolumesCorners) {
    // 2D: the screen's corners on the clip square's.
    const DlMatrix screen = dlOrthoMatrix(0.0f, 800.0f, 0.0f, 600.0f, -1.0f, 1.0f);
    expectNear(transformed(screen, 0.0f, 0.0f, 0.0f), {-1.0f, -1.0f, 0.0f, 1.0f});
    // Depth changes sign on the way to clip space: with near -1 and far 1 it becomes -z, so z = 1
    // lands on -1.
    expectNear(transformed(screen, 800.0f, 600.0f, 1.0f), {1.0f, 1.0f, -1.0f, 1.0f});
    // A frustum of near 1, far 3: the near corner lands on (1, 1, -1) after
    // the division by w = 1, a far point at depth 1 after w = 3.
    const DlMatrix frustum = dlFrustumMatrix(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 3.0f);
    expectNear(transformed(frustum, 1.0f, 1.0f, -1.0f), {1.0f, 1.0f, -1.0f, 1.0f});
    // The eye looks down negative z, so the far point is at z = -3. Its clip depth is -(3 + 1) /
    // (3 - 1) * -3 - 2 * 3 * 1 / (3 - 1) = 6 - 3 = 3, and w is -z = 3, which makes 1 after the
    // division.
    expectNear(transformed(frustum, 0.0f, 0.0f, -3.0f), {0.0f, 0.0f, 3.0f, 3.0f});
}

// The axes of length 2 and of (3, 3, 3) check that the axis is normalised before use; a raw one
// would stretch the point as well as turn it. A negative axis turns the other way, so x goes to -y
// instead of y.
TEST(DrawLayerMatrices, TurnsFollowTheRightHandAboutTheirAxis) {
    struct Case {
        float angle, ax, ay, az;
        float x, y, z;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {90.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
        {90.0f, 0.0f, 0.0f, -2.0f, 1.0f, 0.0f, 0.0f, {0.0f, -1.0f, 0.0f, 1.0f}},
        {90.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {90.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        // A third of a turn about the diagonal carries each axis to the next.
        {120.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
        {120.0f, 3.0f, 3.0f, 3.0f, 0.0f, 1.0f, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        // No axis: no turn.
        {45.0f, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f, {1.0f, 2.0f, 3.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " about " << c.ax << "," << c.ay << "," << c.az);
        expectNear(transformed(dlRotationMatrix(c.angle, c.ax, c.ay, c.az), c.x, c.y, c.z), c.expected);
    }
}

// The translation has three different parts so that a mixed-up order or axis shows. In the reverse
// order (1, 1, 1) would first move to (2, 3, 4) and end at (4, 6, 8).
TEST(DrawLayerMatrices, LaterFactorsApplyToTheVertexFirst) {
    // translate(1, 2, 3) then scale(2): (1, 1, 1) is scaled to (2, 2, 2) first.
    const DlMatrix m = dlMultiplyMatrices(dlTranslationMatrix(1.0f, 2.0f, 3.0f), dlScaleMatrix(2.0f, 2.0f, 2.0f));
    expectNear(transformed(m, 1.0f, 1.0f, 1.0f), {3.0f, 4.0f, 5.0f, 1.0f});
}

TEST(DrawLayerMatrices, TheNormalMatrixUndoesAStretchAndIgnoresTheTranslation) {
    // The normal matrix is the inverse transpose of the upper 3x3 part, so the scales 2, 4 and 1
    // become 0.5, 0.25 and 1. The 5, 6 and 7 of the translation must leave no trace.
    const DlMatrix m = dlMultiplyMatrices(dlTranslationMatrix(5.0f, 6.0f, 7.0f), dlScaleMatrix(2.0f, 4.0f, 1.0f));
    const DlMatrix3 n = dlNormalMatrix(m);
    const float expected[9] = {0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 1.0f};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(n.m[i], expected[i]) << "element " << i;
    // A turn keeps normals as they turn: its normal matrix is itself.
    const DlMatrix turn = dlRotationMatrix(30.0f, 0.0f, 0.0f, 1.0f);
    const DlMatrix3 turned = dlNormalMatrix(turn);
    EXPECT_NEAR(turned.m[1], turn.m[1], 1e-6f);
    // Index 3 opens the second group of three in the 3x3 matrix, as index 4 opens the second group
    // of four in the 4x4. The two elements checked are the sine with opposite signs, so a
    // transposed result would fail.
    EXPECT_NEAR(turned.m[3], turn.m[4], 1e-6f);
}

// A new stack already holds one identity matrix, which is why the size is 2 after a single push.
// The scale changes the pushed copy alone: x = 1 gives 3 + 1 = 4 before the pop and 1 + 1 = 2
// after it.
TEST(DrawLayerMatrices, PopGivesBackThePushedMatrix) {
    DlMatrixStack stack;
    stack.multiply(dlTranslationMatrix(1.0f, 0.0f, 0.0f));
    stack.push();
    stack.multiply(dlScaleMatrix(3.0f, 3.0f, 3.0f));
    expectNear(transformed(stack.top(), 1.0f, 0.0f, 0.0f), {4.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(stack.size(), 2);
    stack.pop();
    expectNear(transformed(stack.top(), 1.0f, 0.0f, 0.0f), {2.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(stack.size(), 1);
}

// ---- Batching -------------------------------------------------------------

// Vertex i sits at x = i, so the batch's order shows as a list of numbers.
DlVertex numbered(int i) {
    // Everything else stays zero, so numbered vertices all share one colour and differ in x alone.
    DlVertex v = {};
    v.position[0] = static_cast<float>(i);
    v.position[3] = 1.0f;
    return v;
}

// The vertices in the order the indices draw them.
std::vector<const DlVertex*> drawn(const DlBatch& batch) {
    std::vector<const DlVertex*> vertices;
    // `at` throws on an index outside the stored vertices, which fails the test instead of reading
    // foreign memory. The pointers lead into the batch's own storage, so they must be used before
    // the batch changes or goes away.
    for (std::uint32_t index : batch.indices()) vertices.push_back(&batch.vertices().at(index));
    return vertices;
}

std::vector<int> order(const DlBatch& batch) {
    std::vector<int> numbers;
    for (const DlVertex* v : drawn(batch)) numbers.push_back(static_cast<int>(v->position[0]));
    return numbers;
}

// `expected` lists vertices as the indices draw them and `stored` counts what remains in memory.
// Ten quad vertices make two quads: twelve indices over eight vertices, because each quad reuses
// the two on its diagonal, and the last two vertices are removed.
TEST(DrawLayerBatch, PrimitivesBecomeTrianglesOrLinesOnVerticesStoredOnceAndIncompleteOnesAreDropped) {
    struct Case {
        const char* what;
        DlPrimitive primitive;
        int vertices;
        std::vector<int> expected;
        size_t stored;
    };
    // Every second triangle of a strip swaps its first two vertices, giving 2, 1, 3 rather than 1,
    // 2, 3. Unswapped, it would wind the other way and face backwards.
    const Case cases[] = {
        {"a quad", DL_QUADS, 4, {0, 1, 2, 0, 2, 3}, 4},
        {"two quads and half of one", DL_QUADS, 10, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, 8},
        {"a strip keeps every triangle's facing", DL_TRIANGLE_STRIP, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}, 5},
        {"a strip of two vertices", DL_TRIANGLE_STRIP, 2, {}, 0},
        {"triangles and a stray vertex", DL_TRIANGLES, 4, {0, 1, 2}, 3},
        {"lines and an odd vertex", DL_LINES, 5, {0, 1, 2, 3}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DlDrawKind kind = c.primitive == DL_LINES ? DlDrawKind::lines : DlDrawKind::triangles;
        DlBatch batch;
        batch.begin(c.primitive, kind, 0);
        for (int i = 0; i < c.vertices; ++i) batch.vertex(numbered(i));
        batch.end();
        EXPECT_EQ(order(batch), c.expected);
        EXPECT_EQ(batch.vertices().size(), c.stored);
    }
}

// A primitive after one that was cut short indexes its own vertices, not
// the dropped ones.
TEST(DrawLayerBatch, APrimitiveAfterAnIncompleteOneDrawsItsOwnVertices) {
    DlBatch batch;
    batch.begin(DL_QUADS, DlDrawKind::triangles, 0);
    for (int i = 0; i < 3; ++i) batch.vertex(numbered(i));
    batch.end();
    batch.begin(DL_TRIANGLES, DlDrawKind::triangles, 0);
    for (int i = 10; i < 13; ++i) batch.vertex(numbered(i));
    batch.end();
    EXPECT_EQ(order(batch), std::vector<int>({10, 11, 12}));
    // Three and not six: the cut-off quad's vertices leave the storage too, rather than just going
    // without indices.
    EXPECT_EQ(batch.vertices().size(), 3u);
}

// A wide line's corners reuse vertex fields: `normal` holds the position of the opposite end, and
// the texture coordinates of `kDlLineCornerUnit` hold the side, -1 or 1, and whether the corner
// belongs to the start. With both ends at hand, each corner can be moved sideways without looking
// at another vertex.
TEST(DrawLayerBatch, AWideLineIsTwoTrianglesEachCornerKnowingItsSideAndTheOtherEnd) {
    DlBatch batch;
    batch.begin(DL_LINES, DlDrawKind::wideLines, 0);
    // The ends differ in x and y, so a corner that carried its own position as the other end's
    // would be noticed.
    DlVertex start = numbered(3), end = numbered(8);
    start.position[1] = 1.0f;
    end.position[1] = 2.0f;
    batch.vertex(start);
    batch.vertex(end);
    batch.end();
    EXPECT_EQ(batch.vertices().size(), 4u) << "four corners, each stored once";
    const std::vector<const DlVertex*> corners = drawn(batch);
    ASSERT_EQ(corners.size(), 6u);
    // (own x, other end's x, side, is start) per corner: the two triangles
    // share the start's right corner and the end's left one.
    const float expected[6][4] = {{3, 8, -1, 1}, {8, 3, -1, 0}, {8, 3, 1, 0},
                                  {3, 8, -1, 1}, {8, 3, 1, 0},  {3, 8, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        const DlVertex& v = *corners[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(v.position[0], expected[i][0]);
        EXPECT_EQ(v.normal[0], expected[i][1]);
        // The y expected here is also the other end's: 2 where that end is the one at x = 8,
        // otherwise 1.
        EXPECT_EQ(v.normal[1], expected[i][1] == 8 ? 2.0f : 1.0f);
        EXPECT_EQ(v.texCoords[kDlLineCornerUnit][0], expected[i][2]);
        EXPECT_EQ(v.texCoords[kDlLineCornerUnit][1], expected[i][3]);
    }
}

// `first` and `count` are counted in indices, not in vertices: two quads store eight vertices but
// make a command of 12. In the last row the three-vertex quad under state 1 draws nothing, so the
// quads on either side of it merge as if it had never been begun.
TEST(DrawLayerBatch, PrimitivesJoinOneCommandWhileTheirKindAndStateStay) {
    struct Primitive {
        DlPrimitive primitive;
        DlDrawKind kind;
        int state;
        int vertices;
    };
    struct Case {
        const char* what;
        std::vector<Primitive> primitives;
        // The rows fill in just these four fields; the colour fields of a command are left at
        // their defaults here and not compared.
        std::vector<DlCommand> expected;  // kind, first, count, state
    };
    const DlDrawKind tris = DlDrawKind::triangles, lines = DlDrawKind::lines;
    const Case cases[] = {
        {"two quads under one state", {{DL_QUADS, tris, 0, 4}, {DL_QUADS, tris, 0, 4}}, {{tris, 0, 12, 0}}},
        {"a quad and triangles under one state", {{DL_QUADS, tris, 0, 4}, {DL_TRIANGLES, tris, 0, 3}},
         {{tris, 0, 9, 0}}},
        {"a new state", {{DL_QUADS, tris, 0, 4}, {DL_QUADS, tris, 1, 4}}, {{tris, 0, 6, 0}, {tris, 6, 6, 1}}},
        {"lines between triangles",
         {{DL_TRIANGLES, tris, 0, 3}, {DL_LINES, lines, 0, 2}, {DL_TRIANGLES, tris, 0, 3}},
         {{tris, 0, 3, 0}, {lines, 3, 2, 0}, {tris, 5, 3, 0}}},
        {"an empty primitive leaves no command", {{DL_QUADS, tris, 0, 4}, {DL_QUADS, tris, 1, 3}, {DL_QUADS, tris, 0, 4}},
         {{tris, 0, 12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DlBatch batch;
        for (const Primitive& p : c.primitives) {
            batch.begin(p.primitive, p.kind, p.state);
            for (int i = 0; i < p.vertices; ++i) batch.vertex(numbered(i));
            batch.end();
        }
        // Fatal, because the loop below indexes the batch's commands by the expected count.
        ASSERT_EQ(batch.commands().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const DlCommand& actual = batch.commands()[i];
            EXPECT_EQ(actual.kind, c.expected[i].kind) << "command " << i;
            EXPECT_EQ(actual.first, c.expected[i].first) << "command " << i;
            EXPECT_EQ(actual.count, c.expected[i].count) << "command " << i;
            EXPECT_EQ(actual.state, c.expected[i].state) << "command " << i;
        }
    }
}

DlVertex coloured(int i, float red) {
    DlVertex v = numbered(i);
    // Red alone tells the colours apart, so a single changed number in `reds` is enough to split
    // them.
    v.colour[0] = red;
    v.colour[3] = 1.0f;
    return v;
}

TEST(DrawLayerBatch, ACommandKnowsWhetherAllItsVerticesShareOneColour) {
    struct Case {
        const char* what;
        std::vector<float> reds;  // one quad per four, one state
        int newStateAtQuad;       // -1: none
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"one colour over two quads", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, -1, {true}},
        {"the second quad's last vertex differs", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f}, -1, {false}},
        {"each state's command on its own", {0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f}, 1,
         {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DlBatch batch;
        for (size_t quad = 0; quad * 4 < c.reds.size(); ++quad) {
            // Quads from `newStateAtQuad` on use state 1 and the earlier ones state 0. With 1,
            // quad 0 stays in the first command and quad 1 opens a second; with -1 all of them
            // share state 0.
            const int state = c.newStateAtQuad >= 0 && static_cast<int>(quad) >= c.newStateAtQuad ? 1 : 0;
            batch.begin(DL_QUADS, DlDrawKind::triangles, state);
            for (size_t i = quad * 4; i < quad * 4 + 4; ++i) batch.vertex(coloured(static_cast<int>(i), c.reds[i]));
            batch.end();
        }
        ASSERT_EQ(batch.commands().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const DlCommand& command = batch.commands()[i];
            EXPECT_EQ(command.oneColour, c.expected[i]) << "command " << i;
            // A quad takes six indices but four entries of `reds`, so the division finds the quad
            // and the product its first red. A command starting at index 6 belongs to quad 1 and
            // must hold `reds[4]`, 0.25.
            EXPECT_EQ(command.colour[0], c.reds[command.first / 6 * 4]) << "command " << i << " takes its first colour";
        }
    }
}

// An empty primitive of another kind leaves no command; the quads after it
// join the first command and must still be compared with its colour.
TEST(DrawLayerBatch, AfterAnEmptyPrimitiveACommandStillKnowsItsColour) {
    DlBatch batch;
    batch.begin(DL_QUADS, DlDrawKind::triangles, 0);
    for (int i = 0; i < 4; ++i) batch.vertex(coloured(i, 0.5f));
    batch.end();
    // Beginning lines changes the kind without adding a vertex. A batch that restarted its colour
    // comparison here would take 0.25 as the colour and call the merged command uniform.
    batch.begin(DL_LINES, DlDrawKind::lines, 0);
    batch.end();
    batch.begin(DL_QUADS, DlDrawKind::triangles, 0);
    for (int i = 4; i < 8; ++i) batch.vertex(coloured(i, 0.25f));
    batch.end();
    ASSERT_EQ(batch.commands().size(), 1u);
    EXPECT_FALSE(batch.commands()[0].oneColour);
    EXPECT_EQ(batch.commands()[0].colour[0], 0.5f);
}

// The layer sends a batch that has grown to its limit and goes on in a new
// one, but only where the next vertex starts a primitive of its own.
TEST(DrawLayerBatch, ABatchIsFullOnlyAtItsLimitBetweenTwoPrimitives) {
    // A triangle first, so that the limit falls inside a quad.
    DlBatch quads;
    // The limit is taken to be a multiple of four. After three triangle vertices, quads end at
    // totals of 3 + 4k, so the first one to end at or beyond the limit ends at the limit plus 3.
    quads.begin(DL_TRIANGLES, DlDrawKind::triangles, 0);
    for (int i = 0; i < 3; ++i) quads.vertex(numbered(i));
    quads.end();
    quads.begin(DL_QUADS, DlDrawKind::triangles, 0);
    int given = 3;
    // Stops one vertex short of the limit. The next loop then reaches the limit and goes two past
    // it with the quad still open, and the vertex after that completes it.
    while (given < kDlBatchVertices - 1) {
        quads.vertex(numbered(given++));
        EXPECT_FALSE(quads.full()) << "below the limit, after vertex " << given;
    }
    for (int i = 0; i < 3; ++i) {
        quads.vertex(numbered(given++));
        EXPECT_FALSE(quads.full()) << "inside the quad that passes the limit, after vertex " << given;
    }
    quads.vertex(numbered(given++));
    EXPECT_TRUE(quads.full()) << "the quad that passes the limit is complete";

    DlBatch lines;
    lines.begin(DL_LINES, DlDrawKind::wideLines, 0);
    // Fullness goes by stored corners, not by vertices given: half the limit in vertices makes a
    // quarter of it in segments, and four corners each bring the storage exactly to the limit.
    // `end` has not been called, so an open `begin` does not by itself keep a batch from being
    // full.
    for (int i = 0; i < kDlBatchVertices / 2; ++i) lines.vertex(numbered(i));  // four corners a pair
    EXPECT_TRUE(lines.full());
    lines.vertex(numbered(0));
    EXPECT_FALSE(lines.full()) << "a segment's start waits for its end";

    DlBatch strip;
    strip.begin(DL_TRIANGLE_STRIP, DlDrawKind::triangles, 0);
    // Eight vertices beyond the limit show that a strip in progress may overrun it. Split there,
    // the new batch would lack the two earlier vertices that the next triangle shares.
    for (int i = 0; i < kDlBatchVertices + 8; ++i) strip.vertex(numbered(i));
    EXPECT_FALSE(strip.full()) << "a strip's next triangle needs the vertices before it";
}

}  // namespace
