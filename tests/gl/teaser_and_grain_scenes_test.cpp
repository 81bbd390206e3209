// The film grain over the opening and the teaser text, drawn on a real context.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/base/show_objects.h"
#include "scenes/noise_overlay.h"
#include "scenes/teaser_text_scene.h"
#include "toolkit/random.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 256, kHeight = 192;

// Four bytes in GL_RGBA order without padding, so glReadPixels can write straight into a vector of
// these.
struct Pixel {
    unsigned char r, g, b, a;
};

// The context and font are shared by the whole suite, so GL state carries over from test to test.
// Tests that compare pixels clear the frame themselves first.
class TeaserAndGrainTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 0);
        brvReadDir("resources");
        brvUploadTextures();
        textFont = new BitmapFont("font5.png");
    }
    static void TearDownTestSuite() {
        delete textFont;
        textFont = nullptr;
        brvShutDown();
    }

    static void clearTo(float grey) {
        brvResetViewport();
        dlClearColor(grey, grey, grey, 0);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Stands in for the show's loop: init sets the scene's window, then the time in show
    // milliseconds is set by hand before the draw.
    static void drawAt(Base& scene, unsigned start, unsigned end, float timeMs) {
        scene.init(start, end);
        scene.time = timeMs;
        scene.draw();
    }

    // The flush sends the queued drawing before the direct read. Row 0 of the result is the bottom
    // of the window.
    static std::vector<Pixel> readFrame() {
        std::vector<Pixel> pixels(kWidth * kHeight);
        dlFlush();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Pixels within a rectangle of text space (y upwards) meeting a test.
    template <typename Test>
    static int countIn(const std::vector<Pixel>& frame, float left, float bottom, float right, float top, Test test) {
        int count = 0;
        // Bounds are cut to whole pixels and clipped to the frame, and the upper ones are
        // excluded: right = 0.15 gives int(38.4) = 38, so columns 0 to 37.
        for (int y = std::max(0, int(bottom * kHeight)); y < std::min(kHeight, int(top * kHeight)); ++y)
            for (int x = std::max(0, int(left * kWidth)); x < std::min(kWidth, int(right * kWidth)); ++x)
                count += test(frame[y * kWidth + x]) ? 1 : 0;
        return count;
    }

    static bool isDark(const Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 120; }
    static bool isWhite(const Pixel& p) { return p.r == 255 && p.g == 255 && p.b == 255; }
};

// Alpha is ignored. Both frames must have the same size, since b is indexed by a's length.
int differingPixels(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) count += (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b);
    return count;
}

TEST_F(TeaserAndGrainTest, GrainLightensTheOpeningOnlyWhileFadedIn) {
    clearTo(0.3f);
    const std::vector<Pixel> plain = readFrame();
    struct Case {
        float timeMs;
        bool visible;
    };
    for (const Case c : {Case{0.0f, false}, Case{12000.0f, true}, Case{5000.0f, true}, Case{20000.0f, false}}) {
        SCOPED_TRACE(c.timeMs);
        // A new overlay for each case keeps state from one time out of the next, which matters
        // because the times are not in order.
        NoiseOverlay overlay;
        clearTo(0.3f);
        drawAt(overlay, 0, 20000, c.timeMs);
        const std::vector<Pixel> frame = readFrame();
        const int changed = differingPixels(frame, plain);
        if (c.visible) {
            EXPECT_GT(changed, kWidth * kHeight / 2) << "the grain covers the window";
        } else {
            // At both ends of the window the frame must match the plain one exactly; even one step
            // of grey would count.
            EXPECT_EQ(changed, 0);
        }
        for (size_t i = 0; i < frame.size(); ++i) ASSERT_GE(frame[i].r, plain[i].r) << "the grain only adds light";
    }
}

TEST_F(TeaserAndGrainTest, GrainDrawsSixValuesAndLeavesDepthWritesOn) {
    NoiseOverlay overlay;
    // With the seed fixed, the next value after the draw shows how many the overlay took. A
    // different number of draws would shift what later users of the same generator get.
    seedRandom(1);
    drawAt(overlay, 0, 20000, 0.0f);
    EXPECT_EQ(randomInt(), 11478) << "six draws from seed 1, even while invisible";
    dlFlush();
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(destination, GL_ONE) << "additive";
}

TEST_F(TeaserAndGrainTest, ThreeLinesOfDarkEdgedGlyphsOnWhiteAtThirtySeconds) {
    TeaserTextScene teaser;
    clearTo(1.0f);
    drawAt(teaser, 20000, 33500, 30000.0f);
    const std::vector<Pixel> frame = readFrame();

    // pos is the elapsed part of the window, 10000 / 13500 = 0.741. That makes sway 0.3 x
    // cos(5.185), about 0.137, and the line tops about 0.737, 0.637 and 0.537.
    const float pos = 10000.0f / 13500.0f;
    const float sway = 0.3f * std::cos(7 * pos);
    const float cellHeight = 1.0f / 15;
    for (const float lineTop : {0.6f + sway, 0.5f + sway, 0.4f + sway}) {
        SCOPED_TRACE(lineTop);
        const float middle = lineTop - cellHeight / 2;
        EXPECT_GT(countIn(frame, 0.15f, middle - 0.04f, 0.95f, middle + 0.04f, isDark), 30) << "dark outlines";
        EXPECT_GT(countIn(frame, 0.15f, middle - 0.04f, 0.95f, middle + 0.04f,
                          [](const Pixel& p) { return p.r > 220 && p.g > 180 && p.b < 210; }),
                  30)
            << "bright fills";
    }
    // Nothing outside the block: left of the first column and well below the last line.
    const int outside = countIn(frame, 0.0f, 0.0f, 0.15f, 1.0f, isWhite) +
                        countIn(frame, 0.0f, 0.0f, 1.0f, 0.4f + sway - 0.18f, isWhite);
    // Built with the same cuts as countIn: 38 x 192 for the left strip plus 256 x 68 for the
    // bottom one, 24704 in all. Their shared corner is counted twice here and in outside alike, so
    // the two still compare.
    const int outsideArea = int(0.15f * kWidth) * kHeight + kWidth * int((0.4f + sway - 0.18f) * kHeight);
    EXPECT_NEAR(outside, outsideArea, kWidth) << "white outside the text";
}

TEST_F(TeaserAndGrainTest, NothingIsTypedBeforeTheFirstLineStarts) {
    TeaserTextScene teaser;
    clearTo(1.0f);
    // One second into the 13.5 s window, pos is about 0.074, and every pixel must still be white.
    drawAt(teaser, 20000, 33500, 21000.0f);
    const std::vector<Pixel> frame = readFrame();
    EXPECT_EQ(countIn(frame, 0, 0, 1, 1, isWhite), kWidth * kHeight);
}

}  // namespace
