// Sprite quads and the meadow backdrop in the 800 x 600 screen space: where
// each quad's edges fall and which corner of its picture reaches which of its
// corners, and the backdrop's colours, all read from the framebuffer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/sprite_quads.h"

using namespace KORVANE_BRENVALIS;

namespace {

// A 2 x 2 picture with one colour per quarter, sampled without filtering, so
// each corner of a drawn sprite shows which texture corner reached it.
constexpr unsigned char kRed[4] = {255, 0, 0, 255}, kGreen[4] = {0, 255, 0, 255}, kBlue[4] = {0, 0, 255, 255},
                        kYellow[4] = {255, 255, 0, 255};
enum Quarter { red, green, blue, yellow, background };  // (s, t) near (0, 0), (1, 0), (0, 1), (1, 1)

// Each test gets its own 800 x 600 context. Viewport and 2D projection have the same size, so one
// unit is one pixel, whole-number edges fall between pixels, and a quad from x = 10 to 110 covers
// columns 10 to 109.
class SpriteQuads : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(800, 600, 32, false, false, false, false, 0);
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(brvGetWindow(), &width, &height);
        // The window's drawable may differ from the size asked for, and pixels read from outside
        // it are undefined. A failed ASSERT here skips the test body, while TearDown still runs.
        ASSERT_GE(width, 800);
        ASSERT_GE(height, 600);
        dlViewport(0, 0, 800, 600);
        brvPerspective2D(800, 600);
        dlLoadIdentity();
        // The cases overlap on screen and clear just the colour buffer between draws, so depth
        // values from one case must not be able to reject the next.
        dlDisable(DL_DEPTH_TEST);
    }
    void TearDown() override {
        // The texture belongs to the context, so it goes before the shutdown. The name stays 0 in
        // tests that never make the texture.
        if (quarters != 0) glDeleteTextures(1, &quarters);
        brvShutDown();
    }

    // Row 0 of the upload is t = 0.
    GLuint makeQuartersTexture() {
        // The drawing layer queues its commands. They are sent before the direct GL calls below
        // change the texture binding.
        dlFlush();
        unsigned char texels[16];
        const unsigned char* order[4] = {kRed, kGreen, kBlue, kYellow};
        // The texels go in the order (0, 0), (1, 0), (0, 1), (1, 1) of (s, t), four bytes each, so
        // blue starts at byte 8, the second row.
        for (int i = 0; i < 4; ++i) std::copy(order[i], order[i] + 4, texels + 4 * i);
        glGenTextures(1, &quarters);
        glBindTexture(GL_TEXTURE_2D, quarters);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // GL's default minifying filter reads mipmaps, and with level 0 alone the texture would be
        // incomplete. GL_NEAREST also keeps the four colours unmixed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return quarters;
    }

    // The match is exact on red, green and blue and ignores alpha. A blended or filtered pixel
    // therefore counts as background, just like the black clear colour.
    static Quarter quarterAt(int x, int y) {
        unsigned char rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        for (const auto& [colour, quarter] :
             {std::pair{kRed, red}, std::pair{kGreen, green}, std::pair{kBlue, blue}, std::pair{kYellow, yellow}})
            if (std::equal(rgba, rgba + 3, colour)) return quarter;
        return background;
    }

    static std::array<int, 3> pixelAt(int x, int y) {
        unsigned char rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    GLuint quarters = 0;
};

struct QuadCase {
    const char* name;
    // Takes the texture as an argument because the case table is built before the texture exists.
    std::function<void(int texture)> draw;
    float left, bottom, right, top;  // the quad's edges on screen
    Quarter bottomLeft, bottomRight, topRight, topLeft;
};

// The first pixel inside each edge and the first one wholly outside it: for
// an edge through a pixel's centre that is one pixel further out.
TEST_F(SpriteQuads, CornersAndTextureOrientation) {
    // The boxes follow from centre and half size. In the quarter turn the centre is 40 + 75 = 115
    // and 440 + 75 = 515, and half of 150 at scale 0.5 is 37.5, giving 77.5 to 152.5 and 477.5 to
    // 552.5. With width 151 the half is cut to 75, so the right edge is 190, not 191. The turn is
    // anticlockwise: the yellow corner moves from bottom left to bottom right.
    const std::vector<QuadCase> cases = {
        {"corner quad: t = 1 at the bottom, s = 0 on the left",
         [](int t) { drawCornerQuad(10, 20, 100, 50, t); }, 10, 20, 110, 70, blue, yellow, green, red},
        {"centred quad: halves in floating point", [](int t) { drawCenteredQuad(400, 300, 101, 51, t); }, 349.5f,
         274.5f, 450.5f, 325.5f, blue, yellow, green, red},
        {"spinning sprite at rest: the corner quad's box, mirrored",
         [](int t) { drawSpinningSprite(40, 440, 150, 150, t, 0, 1, 0); }, 40, 440, 190, 590, yellow, blue, red,
         green},
        {"spinning sprite, odd width: the centre on the truncated half",
         [](int t) { drawSpinningSprite(40, 440, 151, 100, t, 0, 1, 0); }, 40, 440, 190, 540, yellow, blue, red,
         green},
        {"spinning sprite, negative scale: point-mirrored about the centre",
         [](int t) { drawSpinningSprite(40, 440, 150, 150, t, 0, -1, 0); }, 40, 440, 190, 590, red, green, yellow,
         blue},
        {"spinning sprite, quarter turn at half size about (115, 515)",
         [](int t) { drawSpinningSprite(40, 440, 150, 150, t, 90, 0.5f, 0); }, 77.5f, 477.5f, 152.5f, 552.5f, green,
         yellow, blue, red},
    };
    const int texture = static_cast<int>(makeQuartersTexture());
    // Blending off and a white vertex colour let the texels reach the framebuffer unchanged, which
    // the exact comparison in quarterAt needs.
    dlDisable(DL_BLEND);
    dlColor4f(1, 1, 1, 1);
    for (const QuadCase& c : cases) {
        dlClearColor(0, 0, 0, 1);
        dlClear(GL_COLOR_BUFFER_BIT);
        dlEnable(DL_TEXTURE_2D);
        c.draw(texture);
        dlFlush();
        // Pixel x covers x to x + 1. For edges at 77.5 and 152.5 the inner columns are 78 and 151
        // and the outer ones 76 and 153; columns 77 and 152 are cut in half and not read. For
        // whole edges 10 and 110 they are 10 and 109, then 9 and 110.
        const int inLeft = static_cast<int>(std::ceil(c.left)), inRight = static_cast<int>(std::floor(c.right - 1));
        const int inBottom = static_cast<int>(std::ceil(c.bottom)), inTop = static_cast<int>(std::floor(c.top - 1));
        const int outLeft = static_cast<int>(std::floor(c.left - 1)), outRight = static_cast<int>(std::ceil(c.right));
        const int outBottom = static_cast<int>(std::floor(c.bottom - 1)), outTop = static_cast<int>(std::ceil(c.top));
        EXPECT_EQ(quarterAt(inLeft, inBottom), c.bottomLeft) << c.name;
        EXPECT_EQ(quarterAt(inRight, inBottom), c.bottomRight) << c.name;
        EXPECT_EQ(quarterAt(inRight, inTop), c.topRight) << c.name;
        EXPECT_EQ(quarterAt(inLeft, inTop), c.topLeft) << c.name;
        // Each outside probe leaves the box across one edge and stays within the other pair, so a
        // failure points to a single edge.
        EXPECT_EQ(quarterAt(outLeft, inBottom), background) << c.name << ", left of the quad";
        EXPECT_EQ(quarterAt(outRight, inTop), background) << c.name << ", right of the quad";
        EXPECT_EQ(quarterAt(inLeft, outBottom), background) << c.name << ", below the quad";
        EXPECT_EQ(quarterAt(inRight, outTop), background) << c.name << ", above the quad";
    }
}

// Texturing starts off and the model-view matrix starts as a translation, so neither expectation
// can hold by default. The matrices are compared exactly: undoing the rotation and scale by
// arithmetic could leave rounding errors and fail.
TEST_F(SpriteQuads, SpinningSpriteLeavesTheMatricesAndEnablesTexturing) {
    dlDisable(DL_TEXTURE_2D);
    dlTranslatef(3, 4, 0);
    float before[16], after[16];
    dlGetMatrix(DL_MODELVIEW, before);
    EXPECT_TRUE(drawSpinningSprite(40, 440, 150, 150, 0, 33, 0.7f, 0));
    dlGetMatrix(DL_MODELVIEW, after);
    EXPECT_TRUE(std::equal(before, before + 16, after));
    EXPECT_TRUE(dlIsEnabled(DL_TEXTURE_2D));
}

// One pixel row of the backdrop for a pair of opacities, drawn over the given clear colour.
struct BackdropCase {
    const char* name;
    float alpha, horizonSkyAlpha;
    float clear[3];
    int y;
    std::array<int, 3> expected;
};

// Colours at pixel centres: the gradient is linear between the top (600),
// the horizon (220) and the bottom (0), so a row's colour follows from its
// distance to them.
TEST_F(SpriteQuads, BackdropColoursAtTopHorizonAndBottom) {
    // k = 0 gives a and k = 1 gives b. For row 409, k is 190.5 / 380 = 0.5013, so red is 0.066 +
    // 0.934 x 0.5013 = 0.534, or 136 of 255.
    auto mix = [](const float a[3], const float b[3], float k) {
        std::array<int, 3> c;
        for (int i = 0; i < 3; ++i) c[i] = static_cast<int>(std::lround(255 * (a[i] + (b[i] - a[i]) * k)));
        return c;
    };
    const float sky[3] = {0.066f, 0.376f, 0.88235f}, white[3] = {1, 1, 1}, ground[3] = {0.3f, 0.7f, 0.3f};
    // Over black, source-alpha blending leaves the colour times its alpha, so the faded
    // expectations are the plain colours scaled by 0.25 or 0.75. Faded rows are checked just half
    // a pixel from an end, where it hardly matters that colour and alpha both vary along the
    // gradient.
    const float quarterSky[3] = {sky[0] * 0.25f, sky[1] * 0.25f, sky[2] * 0.25f};
    const float quarterGround[3] = {ground[0] * 0.25f, ground[1] * 0.25f, ground[2] * 0.25f};
    const float threeQuarterWhite[3] = {0.75f, 0.75f, 0.75f}, quarterWhite[3] = {0.25f, 0.25f, 0.25f};
    // A row's centre lies half a pixel above its number: row 599 is 0.5 below the top, row 220 is
    // 0.5 above the horizon, and row 219 is 219.5 above the bottom.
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
    dlDisable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const BackdropCase& c : cases) {
        // The opaque cases clear to red, so a gap or an opacity below 1 would let red through.
        dlClearColor(c.clear[0], c.clear[1], c.clear[2], 1);
        dlClear(GL_COLOR_BUFFER_BIT);
        drawMeadowBackdrop(c.alpha, c.horizonSkyAlpha);
        dlFlush();
        const std::array<int, 3> seen = pixelAt(400, c.y);
        // Two steps of 255 leave room for rounding in the interpolation and the blend.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], c.expected[i], 2) << c.name << ", channel " << i;
    }
}

}  // namespace
