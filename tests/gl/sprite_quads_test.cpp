// Sprite quads and the meadow backdrop in the 800 x 600 screen space: the
// corners and texture coordinates each quad emits, read back through GL
// feedback, and the backdrop's colours read from the framebuffer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/brenvalis.h"
#include "scenes/sprite_quads.h"

using namespace KORVANE_BRENVALIS;

namespace {

// A vertex as the rasteriser sees it: window position and texture coordinate.
struct FedVertex {
    // Window units equal screen units here, because the fixture sets both the viewport and the 2D
    // projection to 800 x 600; expected corners can therefore be written in screen coordinates.
    float x, y, s, t;
};

// Orders by x, then y, s and t. Both vertex lists are sorted this way before they are compared, so
// the order in which corners are emitted does not matter, and two vertices count as equal when
// neither is less than the other.
bool operator<(const FedVertex& a, const FedVertex& b) {
    return std::tie(a.x, a.y, a.s, a.t) < std::tie(b.x, b.y, b.s, b.t);
}

// Each test gets a fresh context, so GL state changed by one test, such as its matrices or
// blending, cannot reach the next.
class SpriteQuads : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(800, 600, 32, false, false, false, false, 0);
        // The window must cover the whole 800 x 600 area, since pixels read outside it would be
        // undefined. A failed assertion here skips the test body, but TearDown still runs.
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(brvGetWindow(), &width, &height);
        ASSERT_GE(width, 800);
        ASSERT_GE(height, 600);
        // The drawable may be larger than requested, so the viewport is pinned to keep one screen
        // unit equal to one pixel.
        glViewport(0, 0, 800, 600);
        brvPerspective2D(800, 600);
        glLoadIdentity();
        // The backdrop cases clear only the colour buffer between draws; with the depth test on,
        // depth left by one case could reject the next.
        glDisable(GL_DEPTH_TEST);
    }
    void TearDown() override { brvShutDown(); }

    // The distinct vertices a drawing sends down, whatever the driver splits
    // its quads into, rounded to 1/1000 and sorted.
    static std::vector<FedVertex> feedbackOf(const std::function<void()>& draw) {
        // A triangle takes 2 + 3 * 11 = 35 floats, so a quad split in two takes 70 and fits
        // easily. On overflow glRenderMode returns a negative count, the loop below does not run,
        // and the caller sees an empty list.
        std::vector<GLfloat> buffer(4096);
        // GL requires the buffer to be set before feedback mode is entered.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Leaving feedback mode is what yields the number of floats written.
        const GLint used = glRenderMode(GL_RENDER);
        // Position x, y, z, then RGBA, then four texture coordinates; hence s sits at offset 7 and
        // t at offset 8.
        constexpr int kFloatsPerVertex = 3 + 4 + 4;
        std::vector<FedVertex> vertices;
        for (GLint i = 0; i < used;) {
            EXPECT_EQ(buffer[i], GL_POLYGON_TOKEN) << "only polygons are drawn";
            const int count = static_cast<int>(buffer[i + 1]);
            for (int v = 0; v < count; ++v) {
                const GLfloat* f = &buffer[i + 2 + v * kFloatsPerVertex];
                // Two triangles may report a shared corner with tiny float differences, which
                // would survive the duplicate removal below unless rounded away.
                auto round = [](float value) { return std::round(value * 1000.0f) / 1000.0f; };
                vertices.push_back({round(f[0]), round(f[1]), round(f[7]), round(f[8])});
            }
            i += 2 + count * kFloatsPerVertex;
        }
        std::sort(vertices.begin(), vertices.end());
        // A quad split into two triangles reports six vertices, two of them repeated along the
        // diagonal, so four remain. std::unique drops only neighbouring duplicates, which is why
        // the sort comes first.
        vertices.erase(std::unique(vertices.begin(), vertices.end(),
                                   [](const FedVertex& a, const FedVertex& b) { return !(a < b) && !(b < a); }),
                       vertices.end());
        return vertices;
    }

    // Reads the back buffer before any swap. Row 0 is the bottom, matching the upward y of the
    // screen space.
    static std::array<int, 3> pixelAt(int x, int y) {
        unsigned char rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
};

struct QuadCase {
    const char* name;
    // Held as a callable so that the drawing happens inside feedbackOf, after feedback mode has
    // been entered.
    std::function<void()> draw;
    std::vector<FedVertex> corners;  // (x, y, s, t)
};

TEST_F(SpriteQuads, CornersAndTextureOrientation) {
    // Quarter turn: the centre is (40 + 75, 440 + 75) = (115, 515), and half of 150 is 75, so the
    // corners lie 37.5 either side, from 77.5 to 152.5. Odd width: 151 / 2 truncates to 75, so the
    // box runs from 40 to 190, one unit narrower than asked.
    const std::vector<QuadCase> cases = {
        {"corner quad: t = 1 at the bottom, s = 0 on the left", [] { drawCornerQuad(10, 20, 100, 50, 0); },
         {{10, 20, 0, 1}, {110, 20, 1, 1}, {110, 70, 1, 0}, {10, 70, 0, 0}}},
        {"centred quad: halves in floating point", [] { drawCenteredQuad(400, 300, 101, 51, 0); },
         {{349.5f, 274.5f, 0, 1}, {450.5f, 274.5f, 1, 1}, {450.5f, 325.5f, 1, 0}, {349.5f, 325.5f, 0, 0}}},
        {"spinning sprite at rest: the corner quad's box, mirrored",
         [] { drawSpinningSprite(40, 440, 150, 150, 0, 0, 1, 0); },
         {{40, 440, 1, 1}, {190, 440, 0, 1}, {190, 590, 0, 0}, {40, 590, 1, 0}}},
        {"spinning sprite, odd width: the centre on the truncated half",
         [] { drawSpinningSprite(40, 440, 151, 100, 0, 0, 1, 0); },
         {{40, 440, 1, 1}, {190, 440, 0, 1}, {190, 540, 0, 0}, {40, 540, 1, 0}}},
        {"spinning sprite, negative scale: point-mirrored about the centre",
         [] { drawSpinningSprite(40, 440, 150, 150, 0, 0, -1, 0); },
         {{40, 440, 0, 0}, {190, 440, 1, 0}, {190, 590, 1, 1}, {40, 590, 0, 1}}},
        {"spinning sprite, quarter turn at half size about (115, 515)",
         [] { drawSpinningSprite(40, 440, 150, 150, 0, 90, 0.5f, 0); },
         {{77.5f, 477.5f, 1, 0}, {152.5f, 477.5f, 1, 1}, {152.5f, 552.5f, 0, 1}, {77.5f, 552.5f, 0, 0}}},
    };
    for (const QuadCase& c : cases) {
        std::vector<FedVertex> expected = c.corners;
        std::sort(expected.begin(), expected.end());
        const std::vector<FedVertex> seen = feedbackOf(c.draw);
        // Fatal, because the loop below indexes both lists with the same i. The corner numbers it
        // prints refer to sorted order, not to the order in the table.
        ASSERT_EQ(seen.size(), expected.size()) << c.name;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].x, expected[i].x, 0.01f) << c.name << ", corner " << i;
            EXPECT_NEAR(seen[i].y, expected[i].y, 0.01f) << c.name << ", corner " << i;
            EXPECT_EQ(seen[i].s, expected[i].s) << c.name << ", corner " << i;
            EXPECT_EQ(seen[i].t, expected[i].t) << c.name << ", corner " << i;
        }
    }
}

TEST_F(SpriteQuads, SpinningSpriteLeavesTheMatricesAndEnablesTexturing) {
    // Switched off first, so that the final check can pass only if the sprite itself enables
    // texturing.
    glDisable(GL_TEXTURE_2D);
    // A matrix other than identity, so that merely resetting the model-view would be noticed.
    glTranslatef(3, 4, 0);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    EXPECT_TRUE(drawSpinningSprite(40, 440, 150, 150, 0, 33, 0.7f, 0));
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    // The comparison is exact: undoing the turn and scale by inverse operations could leave
    // rounding residue and fail.
    EXPECT_TRUE(std::equal(before, before + 16, after));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

struct BackdropCase {
    const char* name;
    // The first opacity governs the sky's top edge and the whole ground; the second governs only
    // the sky's edge at the horizon.
    float alpha, horizonSkyAlpha;
    float clear[3];
    int y;
    std::array<int, 3> expected;
};

// Colours at pixel centres: the gradient is linear between the top (600),
// the horizon (220) and the bottom (0), so a row's colour follows from its
// distance to them.
TEST_F(SpriteQuads, BackdropColoursAtTopHorizonAndBottom) {
    // Blends from a at k = 0 to b at k = 1 and scales to 0..255. Row 409 has its centre at 409.5,
    // which is 190.5 below the top, so k = 190.5 / 380 = 0.501 and red is 0.066 + 0.934 * 0.501 =
    // 0.534, or 136.
    auto mix = [](const float a[3], const float b[3], float k) {
        std::array<int, 3> c;
        for (int i = 0; i < 3; ++i) c[i] = static_cast<int>(std::lround(255 * (a[i] + (b[i] - a[i]) * k)));
        return c;
    };
    const float sky[3] = {0.066f, 0.376f, 0.88235f}, white[3] = {1, 1, 1}, ground[3] = {0.3f, 0.7f, 0.3f};
    // Over black, blending leaves colour times opacity, hence the scaled colours. Where the sky's
    // opacity changes along with its colour, that product is not linear in y, so the faded sky is
    // sampled only half a pixel from its edges, where the difference is negligible.
    const float quarterSky[3] = {sky[0] * 0.25f, sky[1] * 0.25f, sky[2] * 0.25f};
    const float quarterGround[3] = {ground[0] * 0.25f, ground[1] * 0.25f, ground[2] * 0.25f};
    const float threeQuarterWhite[3] = {0.75f, 0.75f, 0.75f}, quarterWhite[3] = {0.25f, 0.25f, 0.25f};
    const std::vector<BackdropCase> cases = {
        {"opaque sky top over red", 1, 1, {1, 0, 0}, 599, mix(sky, white, 0.5f / 380)},
        {"opaque sky halfway down", 1, 1, {1, 0, 0}, 409, mix(sky, white, 190.5f / 380)},
        {"opaque sky at the horizon", 1, 1, {1, 0, 0}, 220, mix(white, sky, 0.5f / 380)},
        {"opaque ground at the horizon", 1, 1, {1, 0, 0}, 219, mix(ground, white, 219.5f / 220)},
        {"opaque ground at the bottom", 1, 1, {1, 0, 0}, 0, mix(ground, white, 0.5f / 220)},
        {"faded sky top over black", 0.25f, 0.75f, {0, 0, 0}, 599, mix(quarterSky, threeQuarterWhite, 0.5f / 380)},
        {"faded sky's horizon keeps its own opacity", 0.25f, 0.75f, {0, 0, 0}, 220,
         mix(threeQuarterWhite, quarterSky, 0.5f / 380)},
        {"faded ground's horizon follows alpha", 0.25f, 0.75f, {0, 0, 0}, 219,
         mix(quarterGround, quarterWhite, 219.5f / 220)},
        {"faded ground at the bottom", 0.25f, 0.75f, {0, 0, 0}, 0, mix(quarterGround, quarterWhite, 0.5f / 220)},
    };
    glDisable(GL_TEXTURE_2D);
    // The faded cases depend on this blend function, so it is set here before the backdrop is
    // drawn.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const BackdropCase& c : cases) {
        // With red behind the opaque cases, any background showing through would pull green and
        // blue below their expected values.
        glClearColor(c.clear[0], c.clear[1], c.clear[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawMeadowBackdrop(c.alpha, c.horizonSkyAlpha);
        const std::array<int, 3> seen = pixelAt(400, c.y);
        // Two steps out of 255 absorb rounding in interpolation and blending.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], c.expected[i], 2) << c.name << ", channel " << i;
    }
}

}  // namespace
