// The text writers' glyph quads, captured from a real context in feedback mode.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/brenvalis.h"
#include "toolkit/bitmap_font.h"

using namespace KORVANE_BRENVALIS;

namespace {

// One glyph quad: corners top-left, top-right, bottom-right, bottom-left in
// text space, and the glyph cell (column, row) its texture coordinates cover.
struct Quad {
    // y grows upwards, so y0, the top, is greater than y1 unless the quad has zero size.
    float x0, y0, x1, y1;
    // The texture holds 16 columns and 8 rows, so a cell spans 1/16 in s and 1/8 in t.
    int column, row;
};

// Positions are already divided by kViewport, so they are in text space.
struct FeedbackVertex {
    float x, y, s, t;
};

constexpr float kViewport = 1000.0f;  // text space 0..1 maps to 0..1000 window units

// The context and font are shared by the suite. Captures set their own viewport but no projection
// or model-view matrix, so the expected positions also depend on the writers setting up text space
// themselves.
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

    // Runs the writer in feedback mode and rebuilds its quads from the
    // triangles the driver reports, by their texture corners.
    static std::vector<Quad> capture(const std::function<void()>& write) {
        // The viewport may exceed the 64 x 48 window because feedback mode returns coordinates and
        // draws no pixels. The large size only sets the units that are divided out below.
        glViewport(0, 0, static_cast<GLsizei>(kViewport), static_cast<GLsizei>(kViewport));
        // At 35 floats a triangle, or 70 a quad, 65536 floats hold over 900 glyphs.
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        write();
        const GLint used = glRenderMode(GL_RENDER);
        // An overflow gives a negative count and hence an empty list, which the cases that expect
        // no quads would otherwise accept.
        EXPECT_GE(used, 0) << "feedback buffer overflow";
        std::vector<FeedbackVertex> vertices;
        for (GLint i = 0; i < used;) {
            EXPECT_EQ(buffer[i], GL_POLYGON_TOKEN);
            const int count = static_cast<int>(buffer[i + 1]);
            // quadsFrom relies on this: it takes the vertices in groups of six, two triangles to a
            // quad.
            EXPECT_EQ(count, 3) << "quads arrive as pairs of triangles";
            i += 2;
            // Both counters advance together, 11 floats a vertex, so i ends on the next polygon's
            // token.
            for (int k = 0; k < count; ++k, i += 11)
                vertices.push_back({buffer[i] / kViewport, buffer[i + 1] / kViewport, buffer[i + 7], buffer[i + 8]});
        }
        return quadsFrom(vertices);
    }

    // Corners are told apart by texture coordinates rather than position, so a zero-size quad,
    // whose corners all coincide, can still be rebuilt and its cell identified.
    static std::vector<Quad> quadsFrom(const std::vector<FeedbackVertex>& vertices) {
        std::vector<Quad> quads;
        EXPECT_EQ(vertices.size() % 6, 0u);
        // An incomplete group at the end is left out; the check above has already reported it.
        for (size_t first = 0; first + 6 <= vertices.size(); first += 6) {
            // Starts above any texture coordinate of the font's cells, which stay within 0..1.
            float sMin = 2, tMin = 2;
            for (size_t k = first; k < first + 6; ++k) {
                sMin = std::min(sMin, vertices[k].s);
                tMin = std::min(tMin, vertices[k].t);
            }
            Quad quad{};
            // Adding a half rounds to the nearest cell, so a product of 1.9999 gives column 2 and
            // not 1.
            quad.column = static_cast<int>(sMin * 16 + 0.5f);
            quad.row = static_cast<int>(tMin * 8 + 0.5f);
            for (size_t k = first; k < first + 6; ++k) {
                const FeedbackVertex& v = vertices[k];
                // Exact comparison works because the minimum was copied from one of these
                // vertices. A left corner with a slightly different s would be taken for a right
                // one and fail the check below.
                const bool left = v.s == sMin, top = v.t == tMin;
                (left ? quad.x0 : quad.x1) = v.x;
                (top ? quad.y0 : quad.y1) = v.y;
                // Besides confirming the corner, this proves that the quad covers exactly one cell
                // of the texture.
                EXPECT_NEAR(v.s, sMin + (left ? 0.0f : 1.0f / 16), 1e-6f);
                EXPECT_NEAR(v.t, tMin + (top ? 0.0f : 1.0f / 8), 1e-6f);
            }
            quads.push_back(quad);
        }
        return quads;
    }

    // Compares in drawing order, so the writers must emit glyphs in text order. The size assertion
    // returns from this helper only; the calling test carries on.
    static void expectQuads(const std::vector<Quad>& actual, const std::vector<Quad>& expected) {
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

    // Static because the suite-wide set-up and tear-down are static and have no fixture object to
    // store it in.
    static BitmapFont* font;
};

BitmapFont* TextWritersTest::font = nullptr;

// Cells are 0.05 x 0.0666667 with the top-left at the pen; the pen moves 0.035.
TEST_F(TextWritersTest, GrowingRevealCases) {
    struct Case {
        const char* what;
        const char* text;
        float revealX;
        std::vector<Quad> quads;
    };
    // For "ABCDE" at 0.5, 5 * 0.5 = 2.5 characters show. The third has its pen at 0.1 + 2 * 0.035
    // = 0.17 and its centre at 0.195; at half size it is 0.025 wide and spans 0.1825 to 0.2075.
    // Cells count along rows of 16, so "5" at column 15, row 3 is cell 63.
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

// The first cell would span 0.3 to 0.35 at scale 1, with its centre at 0.325. Doubling the width
// to 0.1 about that centre gives 0.275 to 0.375, so the text also extends left of the pen.
TEST_F(TextWritersTest, ScaleKeepsTheCellsCentre) {
    // Scale 2: cells 0.1 x 0.133333 about the same centres, the pen moves 0.07.
    expectQuads(capture([&] { font->writeGrowing("AB", 0.3f, 0.5f, 2.0f, 1.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.275f, 0.533333f, 0.375f, 0.4f, 0, 0}, {0.345f, 0.533333f, 0.445f, 0.4f, 1, 0}});
}

TEST_F(TextWritersTest, ShrinkingLandsFromDoubleSize) {
    expectQuads(capture([&] { font->writeShrinking("ABCDE", 0.1f, 0.5f, 1.0f, 0.5f, 0.0f, 1.0f, 1.0f); }),
                {{0.1f, 0.5f, 0.15f, 0.433333f, 0, 0},
                 {0.135f, 0.5f, 0.185f, 0.433333f, 1, 0},
                 {0.1575f, 0.516667f, 0.2325f, 0.416667f, 2, 0}});
    // Unlike writeGrowing, which emits one zero-size quad at reveal 0, this writer emits nothing.
    expectQuads(capture([&] { font->writeShrinking("AB", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f); }), {});
}

// The offset moves the whole cell without resizing it: the first top is 0.5 + 0.008632 and its
// bottom is still 0.066667 lower, at 0.441965.
TEST_F(TextWritersTest, WavingMovesEachCharacterOnTheLinesOwnSine) {
    // y + 0.01 sin(0.1 i + 4.2 y + 55 phase) at phase 0, y 0.5: +0.0086321, +0.0080850.
    expectQuads(capture([&] { font->writeWaving("AB", 0.1f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.1f, 0.508632f, 0.15f, 0.441965f, 0, 0}, {0.135f, 0.508085f, 0.185f, 0.441418f, 1, 0}});
    // Only the sixth argument, the reveal, differs from the call above; at 0 nothing is drawn.
    expectQuads(capture([&] { font->writeWaving("AB", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f); }), {});
}

TEST_F(TextWritersTest, WobblingBobsPulsesAndSpaces) {
    // Phase 0. Character 0: u 0, bob +0.03, pulse 1.2. Character 1: u 0.0894010,
    // bob +0.0294020, pulse 1 + 0.0894010 + 0.2 cos 0.8 = 1.2287424; its pen
    // moved by 0.035 + 0.01 x (u of character 0) = 0.035.
    const float w1 = 0.05f * 1.2287424f, h1 = 0.0666667f * 1.2287424f;
    // The pulse scales the cell about its centre, so half the extra width goes to the left and
    // half the extra height above. For character 0 at 1.2 the width is 0.06, so its left edge is
    // 0.1 - 0.005 = 0.095.
    const float x1 = 0.135f - (w1 - 0.05f) / 2, y1 = 0.5294020f + (h1 - 0.0666667f) / 2;
    expectQuads(capture([&] { font->writeWobbling("AB", 0.1f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.095f, 0.536667f, 0.155f, 0.456667f, 0, 0}, {x1, y1, x1 + w1, y1 - h1, 1, 0}});
    // Reveal 0: the first character as a zero-size quad, still bobbing.
    expectQuads(capture([&] { font->writeWobbling("AB", 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f); }),
                {{0.125f, 0.496667f, 0.125f, 0.496667f, 0, 0}});
}

TEST_F(TextWritersTest, WritersLeaveTheDocumentedState) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Three different factors make the caller's projection recognisable afterwards by its
    // diagonal.
    glScalef(2, 3, 4);
    glMatrixMode(GL_MODELVIEW);
    // Moves the model-view off identity, so that finding identity later shows the writer reset it.
    // Callers that need their own model-view must save it.
    glTranslatef(1, 2, 3);
    // Enabled first, so that the check below shows the writer turning it off.
    glEnable(GL_DEPTH_TEST);
    font->writeGrowing("A", 0.1f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f);

    GLfloat projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    EXPECT_EQ(projection[0], 2.0f) << "the caller's projection comes back";
    EXPECT_EQ(projection[10], 4.0f);
    // In a 4 x 4 array the diagonal entries are 0, 5, 10 and 15, the multiples of five.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0f : 0.0f) << "model-view identity";
    GLint mode = 0, bound = 0, source = 0, destination = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(bound, font->texture->getID());
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The writer's last argument ends up as the current colour's alpha, and stays set after the
    // call.
    EXPECT_EQ(colour[3], 0.5f);
    // GL keeps an error until it is read, so this also catches one raised by earlier tests in the
    // shared context.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
