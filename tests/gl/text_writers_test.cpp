// The text writers' glyph quads, as the triangles the drawing layer sends on a real context.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "tests/support/sent_vertices.h"
#include "toolkit/bitmap_font.h"

using namespace KORVANE_BRENVALIS;

namespace {

// One glyph quad: corners top-left, top-right, bottom-right, bottom-left in
// text space, and the glyph cell (column, row) its texture coordinates cover.
struct Quad {
    // y0 is the top edge and y1 the bottom, so y0 is the larger: a whole cell at y 0.5 runs from
    // 0.5 down to 0.433333.
    float x0, y0, x1, y1;
    int column, row;
};

struct TextVertex {
    float x, y, s, t;
};

// The tests compare vertices rather than pixels, so a small window is enough. The font is shared,
// and so is GL state between tests.
class TextWritersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        brvSetLogging(0);
        brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
        brvReadDir("resources");
        brvUploadTextures();
        font = new BitmapFont("font5.png");
    }
    static void TearDownTestSuite() {
        delete font;
        brvShutDown();
    }

    // Runs the writer and rebuilds its quads from the triangles the layer
    // sends the driver, by their texture corners.
    static std::vector<Quad> capture(const std::function<void()>& write) {
        std::vector<TextVertex> vertices;
        // Keeps the position and the first texture unit's coordinates, which is all that quadsFrom
        // needs.
        for (const DlVertex& v : verticesSentDuring(write))
            vertices.push_back({v.position[0], v.position[1], v.texCoords[0][0], v.texCoords[0][1]});
        return quadsFrom(vertices);
    }

    // Takes six vertices, two triangles, as one quad and sorts them by texture coordinate, so
    // their order does not matter. Position could not serve: a zero-size glyph has all its corners
    // in one point but still spans a full cell of the texture.
    static std::vector<Quad> quadsFrom(const std::vector<TextVertex>& vertices) {
        std::vector<Quad> quads;
        EXPECT_EQ(vertices.size() % 6, 0u);
        for (size_t first = 0; first + 6 <= vertices.size(); first += 6) {
            // Starts above any coordinate of the font's cells, which end at 1.
            float sMin = 2, tMin = 2;
            for (size_t k = first; k < first + 6; ++k) {
                sMin = std::min(sMin, vertices[k].s);
                tMin = std::min(tMin, vertices[k].t);
            }
            Quad quad{};
            // The font picture is 16 cells wide and 8 high. Adding 0.5 before the cut rounds to
            // the nearest cell, so s = 0.9375 gives column 15 even if it arrives slightly low.
            quad.column = static_cast<int>(sMin * 16 + 0.5f);
            quad.row = static_cast<int>(tMin * 8 + 0.5f);
            for (size_t k = first; k < first + 6; ++k) {
                const TextVertex& v = vertices[k];
                // Exact comparison works because sMin and tMin are copies of values in this group.
                // A vertex that is close to the minimum but not equal counts as the far edge and
                // fails the checks below.
                const bool left = v.s == sMin, top = v.t == tMin;
                (left ? quad.x0 : quad.x1) = v.x;
                (top ? quad.y0 : quad.y1) = v.y;
                EXPECT_NEAR(v.s, sMin + (left ? 0.0f : 1.0f / 16), 1e-6f);
                EXPECT_NEAR(v.t, tMin + (top ? 0.0f : 1.0f / 8), 1e-6f);
            }
            quads.push_back(quad);
        }
        return quads;
    }

    static void expectQuads(const std::vector<Quad>& actual, const std::vector<Quad>& expected) {
        // Stops before the loop indexes past the shorter list. It returns from this helper alone,
        // so the calling test goes on to its next case.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("quad " + std::to_string(i));
            EXPECT_NEAR(actual[i].x0, expected[i].x0, 1e-4f);
            EXPECT_NEAR(actual[i].y0, expected[i].y0, 1e-4f);
            EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-4f);
            EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-4f);
            EXPECT_EQ(actual[i].column, expected[i].column);
            EXPECT_EQ(actual[i].row, expected[i].row);
        }
    }

    static BitmapFont* font;
};

BitmapFont* TextWritersTest::font = nullptr;

// Cells are 0.05 x 0.0666667 with the top-left at the pen; the pen moves 0.035.
TEST_F(TextWritersTest, GrowingRevealCases) {
    // revealX is the typed share of the text: 0.5 of five characters is 2.5, two whole and one
    // half grown. That third pen is at 0.1 + 2 x 0.035 = 0.17 and its cell centre at (0.195,
    // 0.466667), so half size spans 0.1825 to 0.2075 and 0.483333 to 0.45.
    struct Case {
        const char* what;
        const char* text;
        float revealX;
        std::vector<Quad> quads;
    };
    const Case cases[] = {
        {"reveal 0: one zero-size quad at the first cell's centre", "AB", 0.0f,
         {{0.125f, 0.466667f, 0.125f, 0.466667f, 0, 0}}},
        {"reveal 1: every character whole", "AB", 1.0f,
         {{0.1f, 0.5f, 0.15f, 0.433333f, 0, 0}, {0.135f, 0.5f, 0.185f, 0.433333f, 1, 0}}},
        {"2.5 characters: the third at half size", "ABCDE", 0.5f,
         {{0.1f, 0.5f, 0.15f, 0.433333f, 0, 0},
          {0.135f, 0.5f, 0.185f, 0.433333f, 1, 0},
          {0.1825f, 0.483333f, 0.2075f, 0.45f, 2, 0}}},
        {"a space moves the pen and draws nothing", " a", 1.0f, {{0.135f, 0.5f, 0.185f, 0.433333f, 0, 2}}},
        {"spaces only", "   ", 1.0f, {}},
        {"empty text", "", 1.0f, {}},
        {"unmapped characters draw the A cell", "-'\xE9", 1.0f,
         {{0.1f, 0.5f, 0.15f, 0.433333f, 0, 0},
          {0.135f, 0.5f, 0.185f, 0.433333f, 0, 0},
          {0.17f, 0.5f, 0.22f, 0.433333f, 0, 0}}},
        {"the last cells of the layout", "5/", 1.0f,
         {{0.1f, 0.5f, 0.15f, 0.433333f, 15, 3}, {0.135f, 0.5f, 0.185f, 0.433333f, 4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectQuads(capture([&] { font->writeGrowing(c.text, 0.1f, 0.5f, 1.0f, c.revealX, 0.0f, 1.0f, 1.0f); }),
                    c.quads);
    }
}

// The first cell's centre stays at 0.3 + 0.025 = 0.325 and 0.5 - 0.033333 = 0.466667, so the
// doubled cell begins left of the pen, at 0.275, and above it, at 0.533333.
TEST_F(TextWritersTest, ScaleKeepsTheCellsCentre) {
    // Scale 2: cells 0.1 x 0.133333 about the same centres, the pen moves 0.07.
    expectQuads(capture([&] { font->writeGrowing("AB", 0.3f, 0.5f, 2.0f, 1.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.275f, 0.533333f, 0.375f, 0.4f, 0, 0}, {0.345f, 0.533333f, 0.445f, 0.4f, 1, 0}});
}

// The half-typed third character has size 2 - 0.5 = 1.5. About the same centre, 0.195, its width
// of 0.075 spans 0.1575 to 0.2325.
TEST_F(TextWritersTest, ShrinkingLandsFromDoubleSize) {
    expectQuads(capture([&] { font->writeShrinking("ABCDE", 0.1f, 0.5f, 1.0f, 0.5f, 0.0f, 1.0f, 1.0f); }),
                {{0.1f, 0.5f, 0.15f, 0.433333f, 0, 0},
                 {0.135f, 0.5f, 0.185f, 0.433333f, 1, 0},
                 {0.1575f, 0.516667f, 0.2325f, 0.416667f, 2, 0}});
    // At reveal 0 this writer sends nothing, whereas writeGrowing sends one zero-size quad.
    expectQuads(capture([&] { font->writeShrinking("AB", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f); }), {});
}

// The line's own y is part of the angle, so lines at different heights wave out of step. Here the
// angles are 2.1 and 2.2, and just y moves; the cells keep their size and x.
TEST_F(TextWritersTest, WavingMovesEachCharacterOnTheLinesOwnSine) {
    // y + 0.01 sin(0.1 i + 4.2 y + 55 phase) at phase 0, y 0.5: +0.0086321, +0.0080850.
    expectQuads(capture([&] { font->writeWaving("AB", 0.1f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.1f, 0.508632f, 0.15f, 0.441965f, 0, 0}, {0.135f, 0.508085f, 0.185f, 0.441418f, 1, 0}});
    expectQuads(capture([&] { font->writeWaving("AB", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f); }), {});
}

TEST_F(TextWritersTest, WobblingBobsPulsesAndSpaces) {
    // Phase 0. Character 0: u 0, bob +0.03, pulse 1.2. Character 1: u 0.0894010,
    // bob +0.0294020, pulse 1 + 0.0894010 + 0.2 cos 0.8 = 1.2287424; its pen
    // moved by 0.035 + 0.01 x (u of character 0) = 0.035.
    const float w1 = 0.05f * 1.2287424f, h1 = 0.0666667f * 1.2287424f;
    // The pulse scales the cell about its centre, so half the extra size goes to each side: w1 is
    // about 0.06144, which puts x1 at 0.12928, and h1 about 0.08192, which puts y1 at 0.53703.
    const float x1 = 0.135f - (w1 - 0.05f) / 2, y1 = 0.5294020f + (h1 - 0.0666667f) / 2;
    expectQuads(capture([&] { font->writeWobbling("AB", 0.1f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.095f, 0.536667f, 0.155f, 0.456667f, 0, 0}, {x1, y1, x1 + w1, y1 - h1, 1, 0}});
    // Reveal 0: the first character as a zero-size quad, still bobbing.
    expectQuads(capture([&] { font->writeWobbling("AB", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.125f, 0.496667f, 0.125f, 0.496667f, 0, 0}});
}

TEST_F(TextWritersTest, WritersLeaveTheDocumentedState) {
    // Each setting starts at something other than what is expected afterwards: a scaled projection
    // to be kept, a translated model-view to be reset, depth testing on and blending off. A writer
    // that left them alone would fail.
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlScalef(2, 3, 4);
    dlMatrixMode(DL_MODELVIEW);
    dlTranslatef(1, 2, 3);
    dlEnable(DL_DEPTH_TEST);
    dlDisable(DL_BLEND);
    font->writeGrowing("A", 0.1f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f);

    GLfloat projection[16], modelView[16];
    dlGetMatrix(DL_PROJECTION, projection);
    dlGetMatrix(DL_MODELVIEW, modelView);
    EXPECT_EQ(projection[0], 2.0f) << "the caller's projection comes back";
    EXPECT_EQ(projection[10], 4.0f);
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0f : 0.0f) << "model-view identity";
    // No matrix mode is chosen first, so the scale lands on whichever matrix the writer left
    // current. With the projection current, modelView[0] would stay 1.
    dlScalef(5, 5, 5);
    dlGetMatrix(DL_MODELVIEW, modelView);
    EXPECT_EQ(modelView[0], 5.0f) << "the model-view matrix is the one a caller changes next";
    EXPECT_TRUE(dlIsEnabled(DL_BLEND));
    EXPECT_TRUE(dlIsEnabled(DL_TEXTURE_2D));
    EXPECT_FALSE(dlIsEnabled(DL_DEPTH_TEST));
    // The checks above ask the layer for its state; those below ask the driver, which must first
    // receive what is queued.
    dlFlush();
    GLint bound = 0, source = 0, destination = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(bound, font->texture->getID());
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    // GL keeps an error until it is read, so this can also report one raised earlier in the shared
    // context.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The colour stays (1, 1, 1, alpha) after a writer, also after the two that
// return early without drawing: the next vertex anyone gives carries it.
TEST_F(TextWritersTest, WritersLeaveTheirColourSet) {
    // Sets a different colour first, runs the writer, then draws a triangle that gives no colour
    // of its own. Its first vertex shows the colour the writer left behind.
    auto colourAfter = [](const std::function<void()>& write) {
        dlColor4f(0.2f, 0.3f, 0.4f, 1.0f);
        write();
        // The capture wraps the probe triangle and not the writer, so sent.at(0) is the probe's
        // corner rather than a glyph's. If nothing was sent, at() throws and the test fails.
        const std::vector<DlVertex> sent = verticesSentDuring([] {
            dlBegin(DL_TRIANGLES);
                dlVertex2f(0, 0);
                dlVertex2f(1, 0);
                dlVertex2f(0, 1);
            dlEnd();
        });
        return std::vector<float>(sent.at(0).colour, sent.at(0).colour + 4);
    };
    // The last argument of each writer call is the alpha, 0.5. Both 1 and 0.5 are exact in
    // floating point, so the vectors can be compared for equality.
    const std::vector<float> expected = {1.0f, 1.0f, 1.0f, 0.5f};
    EXPECT_EQ(colourAfter([&] { font->writeGrowing("A", 0.1f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f); }), expected);
    EXPECT_EQ(colourAfter([&] { font->writeShrinking("A", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 0.5f); }), expected)
        << "untyped, returned early";
    EXPECT_EQ(colourAfter([&] { font->writeWaving("A", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f); }), expected)
        << "untyped, returned early";
}

}  // namespace
