// The glow chain over a known scene: a 0.25 grey square in the lower-left
// quarter of the window, black elsewhere, added onto a 0.1 grey background.
#include "gpu/glow_chain.h"

#include <array>

#include "draw/draw_layer.h"
#include "gpu/gl_entry_points.h"
#include "gpu_test_context.h"

using namespace KORVANE_BRENVALIS;

namespace {

// Renders a flat grey shape through the glow chain on a real context and checks the brightness of
// chosen window pixels. One fixture method runs the whole frame: it clears the window to the
// background, opens the glow scene, lets the caller draw, renders the glow and returns the red
// channel. The picture tests compare those levels with worked-out numbers or with another run,
// while the last two look at the state left for whatever is drawn next.
constexpr float kBackground = 0.1f;
constexpr float kScene = 0.25f;

struct GlowSettings {
    int passes = 1;
    float blurAlpha = 1.0f;
    float darkenAlpha = -1.0f;
    float glowAmount = 1.0f;
    int blurMode = kBlurBothDirections;
};

class GlowChainTest : public GpuContextTest {
protected:
    // The base set-up comes first: it creates the context initGpu needs and installs the exit hook
    // whose exception initGpu catches.
    void SetUp() override {
        GpuContextTest::SetUp();
        initGpu();
        width = brvGetWindowWidth();
        height = brvGetWindowHeight();
    }

    // Returns the window's red channel, 0..1, row by row from the bottom.
    std::vector<float> glowOver(const std::function<void()>& drawScene, const GlowSettings& glow) {
        dlClearColor(kBackground, kBackground, kBackground, 0.0f);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The background is already in the window, so this leaves it alone and makes any later
        // clear that sets no colour of its own black with zero alpha.
        dlClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        beginGlowScene(true);
            brvPerspective2D(width, height);
            dlLoadIdentity();
            dlDisable(DL_TEXTURE_2D);
            dlDisable(DL_BLEND);
            dlDisable(DL_DEPTH_TEST);
            drawScene();
        const float texelStep = 1.0f / 128.0f;
        renderGlow(glow.passes, texelStep, texelStep, glow.blurAlpha, glow.darkenAlpha, glow.glowAmount,
                   glow.blurMode);
        // Four bytes a pixel make each row a multiple of four, so GL's default pack alignment adds
        // no padding and every fourth byte is a red one.
        std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 4);
        dlFlush();
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<float> red;
        for (size_t i = 0; i < bytes.size(); i += 4) red.push_back(bytes[i] / 255.0f);
        return red;
    }

    std::vector<float> glowOverQuarter(const GlowSettings& glow) {
        return glowOver([&] { drawGreyRectangle(width / 2, height / 2); }, glow);
    }

    void drawGreyRectangle(int right, int top) const {
        dlColor3f(kScene, kScene, kScene);
        dlBegin(DL_QUADS);
            dlVertex2i(0, 0);
            dlVertex2i(right, 0);
            dlVertex2i(right, top);
            dlVertex2i(0, top);
        dlEnd();
    }

    float at(const std::vector<float>& red, int x, int y) const { return red[y * width + x]; }
    // Inside the lit square, out of reach of its edges and the window's.
    float inside(const std::vector<float>& red) const { return at(red, width / 6, height / 5); }
    // The first pixels right of the square's vertical edge and above its horizontal one.
    float rightOfSquare(const std::vector<float>& red) const { return at(red, width / 2, height / 5); }
    // In a 64 x 48 window the square fills columns 0 to 31 and rows 0 to 23, so this reads (10,
    // 24) and rightOfSquare reads (32, 9).
    float aboveSquare(const std::vector<float>& red) const { return at(red, width / 6, height / 2); }

    int width = 0, height = 0;
};

// Expected values are levels from 0 to 1. One pass in both directions gains 1.2 x 1.2 = 1.44,
// giving 0.1 + 0.25 x 2.44 = 0.71; three passes in one direction gain 1.728, giving 0.782, the
// highest in the table. A new case has to stay below 1, or the window clips it and the number
// proves nothing.
struct GlowCase {
    const char* what;
    GlowSettings glow;
    float expectedInside;
};

// Inside a flat area the result is background + scene + glowAmount x glow,
// where each blur direction multiplies the glow by 1.2 x blurAlpha per pass.
const GlowCase kGlowCases[] = {
    {"no glow", {.passes = 2, .glowAmount = 0.0f}, kBackground + kScene},
    {"no blur passes", {.passes = 0}, kBackground + 2.0f * kScene},
    {"half the glow, no passes", {.passes = 0, .glowAmount = 0.5f}, kBackground + 1.5f * kScene},
    {"darkened to nothing", {.passes = 2, .darkenAlpha = 0.0f}, kBackground + kScene},
    {"darkened, squared", {.passes = 0, .darkenAlpha = 1.0f}, kBackground + kScene + kScene * kScene},
    {"both directions", {.passes = 1}, kBackground + kScene * (1.0f + 1.44f)},
    {"both directions at half gain", {.passes = 1, .blurAlpha = 0.5f}, kBackground + kScene * (1.0f + 0.36f)},
    {"horizontal only, three passes", {.passes = 3, .blurMode = kBlurHorizontalOnly},
     kBackground + kScene * (1.0f + 1.728f)},
    {"vertical only, three passes", {.passes = 3, .blurMode = kBlurVerticalOnly},
     kBackground + kScene * (1.0f + 1.728f)},
};

TEST_F(GlowChainTest, AddsTheSceneAndItsGlowOntoTheWindow) {
    for (const GlowCase& c : kGlowCases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> red = glowOverQuarter(c.glow);
        // The tolerance is just under four steps of an 8-bit channel, and smaller than the 0.0275
        // between the two closest different expectations, 0.4125 and 0.44.
        EXPECT_NEAR(inside(red), c.expectedInside, 0.015f);
        EXPECT_NEAR(at(red, width - 2, height - 2), kBackground, 0.01f) << "far from the scene only the background";
    }
}

TEST_F(GlowChainTest, EachBlurModeSpreadsTheGlowOnlyInItsDirection) {
    const std::vector<float> horizontal = glowOverQuarter({.passes = 3, .blurMode = kBlurHorizontalOnly});
    const std::vector<float> vertical = glowOverQuarter({.passes = 3, .blurMode = kBlurVerticalOnly});
    // Zero passes serve as the baseline instead of the background colour, so whatever the
    // unblurred glow puts on these border pixels cancels out of the comparison.
    const std::vector<float> none = glowOverQuarter({.passes = 0});
    EXPECT_GT(rightOfSquare(horizontal), rightOfSquare(none) + 0.05f);
    EXPECT_NEAR(aboveSquare(horizontal), aboveSquare(none), 0.01f);
    EXPECT_GT(aboveSquare(vertical), aboveSquare(none) + 0.05f);
    EXPECT_NEAR(rightOfSquare(vertical), rightOfSquare(none), 0.01f);
}

TEST_F(GlowChainTest, AFlatSceneGlowsEvenlyUpToTheWindowsEdges) {
    const std::vector<float> red = glowOver([&] { drawGreyRectangle(width, height); }, {.passes = 1});
    // The middle is the reference: a blur that drew in black from beyond the picture would leave
    // the corners and edges darker than it.
    const float middle = at(red, width / 2, height / 2);
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1},
                                {width / 2, 0}, {0, height / 2}})
        EXPECT_NEAR(at(red, x, y), middle, 0.02f) << "at " << x << ", " << y;
}

TEST_F(GlowChainTest, LeavesAdditiveBlendingDepthTestingAndThe3DProjection) {
    glowOverQuarter({});
    EXPECT_TRUE(dlIsEnabled(DL_BLEND));
    EXPECT_TRUE(dlIsEnabled(DL_DEPTH_TEST));
    EXPECT_TRUE(dlIsEnabled(DL_TEXTURE_2D));
    dlFlush();
    // Each starting value differs from the one expected, so a query that writes nothing cannot
    // pass.
    GLint source = 0, destination = 0, framebuffer = -1, unit = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(unit, GL_TEXTURE0);

    std::array<float, 16> projection{}, perspective{}, modelView{};
    dlGetMatrix(DL_PROJECTION, projection.data());
    dlGetMatrix(DL_MODELVIEW, modelView.data());
    // This replaces the projection, so the chain's own matrices have to be read before it. The
    // comparison is exact: the chain must leave the very values this call produces.
    brvPerspective3D();
    dlGetMatrix(DL_PROJECTION, perspective.data());
    EXPECT_EQ(projection, perspective);
    EXPECT_EQ(modelView, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

// No program of ours is left active: what is drawn next is the layer's own
// plain colour, not the composite's sum of two textures.
TEST_F(GlowChainTest, LeavesNoProgramActive) {
    glowOverQuarter({});
    brvPerspective2D(width, height);
    // The chain leaves additive blending on, so without this the grey would be added to the glow
    // picture still in the window.
    dlDisable(DL_BLEND);
    dlDisable(DL_DEPTH_TEST);
    dlDisable(DL_TEXTURE_2D);
    drawGreyRectangle(width, height);
    dlFlush();
    unsigned char pixel[4] = {};
    glReadPixels(width / 6, height / 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_NEAR(pixel[0], kScene * 255.0f, 1.0f);
}

}  // namespace
