// The tunnel, the greetings over it and the night sky that ends the show,
// drawn on a real context.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "allocation_counter.h"
#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/base/show_objects.h"
#include "scenes/greetings_scene.h"
#include "scenes/night_sky_scene.h"
#include "scenes/particle_tunnel_scene.h"
#include "toolkit/view_axes.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 256, kHeight = 192;

struct Pixel {
    unsigned char r, g, b, a;
};

class ClosingScenesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 0);
        brvReadDir("resources");
        brvUploadTextures();
        brvUseManualClock();
        brvInitTimer();
        textFont = new BitmapFont("font5.png");
    }
    static void TearDownTestSuite() {
        delete textFont;
        textFont = nullptr;
        brvShutDown();
    }

    // Clears to the show's white and draws the scene at that show time, with
    // the music clock there too (the tunnel's steps follow it).
    static void drawAt(Base& scene, unsigned start, unsigned end, float timeMs) {
        brvSetManualClockPosition(timeMs);
        brvUpdateTimer();
        brvResetViewport();
        dlClearColor(1, 1, 1, 0);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.init(start, end);
        scene.time = timeMs;
        scene.draw();
    }

    static std::vector<Pixel> readFrame() {
        std::vector<Pixel> pixels(kWidth * kHeight);
        dlFlush();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Pixels within a rectangle of the unit space (y upwards) meeting a test.
    template <typename Test>
    static int countIn(const std::vector<Pixel>& frame, float left, float bottom, float right, float top, Test test) {
        int count = 0;
        for (int y = std::max(0, int(bottom * kHeight)); y < std::min(kHeight, int(top * kHeight)); ++y)
            for (int x = std::max(0, int(left * kWidth)); x < std::min(kWidth, int(right * kWidth)); ++x)
                count += test(frame[y * kWidth + x]) ? 1 : 0;
        return count;
    }
};

bool isBlack(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }
bool isWhite(const Pixel& p) { return p.r == 255 && p.g == 255 && p.b == 255; }

TEST_F(ClosingScenesTest, TunnelSkyIsBlueAtTopAndBottomAndWhiteAcrossTheMiddle) {
    ParticleTunnelScene tunnel;
    drawAt(tunnel, 131000, 160000, 140000.0f);
    const std::vector<Pixel> frame = readFrame();
    const Pixel sky = {17, 96, 225, 0};  // (0.066, 0.376, 0.88235)
    int skyPixels = 0;
    for (int x = 0; x < kWidth; ++x) {
        for (const int y : {0, kHeight - 1}) {
            const Pixel& p = frame[y * kWidth + x];
            skyPixels += std::abs(p.r - sky.r) <= 3 && std::abs(p.g - sky.g) <= 3 && std::abs(p.b - sky.b) <= 3;
        }
    }
    EXPECT_GT(skyPixels, 2 * kWidth * 8 / 10) << "the top and bottom rows are sky blue but for a few sprites";
    EXPECT_GT(countIn(frame, 0.0f, 0.46f, 1.0f, 0.54f, isWhite), kWidth * kHeight * 0.08f * 0.4f)
        << "the band across the middle is white where no sprite lies";
}

// The sky stands still before the middle of the scene; what changes between
// two frames a third of a second apart is the sprites' flight.
TEST_F(ClosingScenesTest, TunnelSpritesFlyOverTheSky) {
    ParticleTunnelScene tunnel;
    drawAt(tunnel, 131000, 160000, 140000.0f);
    const std::vector<Pixel> before = readFrame();
    for (float t = 140016.0f; t <= 140336.0f; t += 16.0f) drawAt(tunnel, 131000, 160000, t);
    const std::vector<Pixel> after = readFrame();
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += std::abs(before[i].r - after[i].r) + std::abs(before[i].b - after[i].b) > 24;
    EXPECT_GT(changed, kWidth * kHeight / 100);
}

// Holding an arrow key jumps a second per frame, both ways, through the whole scene.
TEST_F(ClosingScenesTest, ScrubbingTheTunnelStaysFiniteBoundedAndAllocatesNothing) {
    ParticleTunnelScene tunnel;
    std::vector<float> times;
    for (float t = 131000.0f; t <= 160000.0f; t += 1000.0f) times.push_back(t);
    for (float t = 160000.0f; t >= 131000.0f; t -= 1000.0f) times.push_back(t);
    for (float t = 131000.0f; t <= 134000.0f; t += 16.0f) times.push_back(t);
    // The driver builds its shaders and buffers on the first frames, faded
    // out and in (llvmpipe compiles with LLVM, which allocates through
    // operator new); what must not allocate is every frame after those.
    for (const float warmUp : {131000.0f, 140000.0f, 131000.0f}) drawAt(tunnel, 131000, 160000, warmUp);
    glFinish();
    std::vector<float> ageBefore(tunnel.particleField().size());

    Vector3 right, up, back;
    Vector3 corner[4];
    for (const float t : times) {
        SCOPED_TRACE(t);
        for (size_t i = 0; i < ageBefore.size(); ++i)
            ageBefore[i] = tunnel.particleField()[i].initialLife - tunnel.particleField()[i].life;
        size_t allocations = 0;
        {
            AllocationCount count;
            drawAt(tunnel, 131000, 160000, t);
            allocations = count.allocations();
        }
        glFinish();
        ASSERT_EQ(allocations, 0u);
        modelViewAxes(right, up, back);
        for (size_t i = 0; i < ageBefore.size(); ++i) {
            const TunnelParticle& p = tunnel.particleField()[i];
            ASSERT_LE(p.position.z, 7.12f) << "at most one step beyond z 7";
            ASSERT_GE(p.life, 0.0f);
            // Steps age a particle by 0.001 each; a reborn one is younger than the burst.
            const float age = p.initialLife - p.life;
            ASSERT_TRUE(age - ageBefore[i] < 0.0095f || age < 0.0095f)
                << "at most nine steps in one frame, whatever the jump";
            p.corners(right, up, corner);
            for (const Vector3& c : corner)
                ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
            ASSERT_TRUE(std::isfinite(p.twinkle(1.0f)));
        }
    }
}

// One line every two seconds: at 146 s (pos 0.5) six lines stand, the seventh is nearly done.
TEST_F(ClosingScenesTest, GreetingsTypeInFromTheTopLineByLine) {
    GreetingsScene greetings;
    drawAt(greetings, 132000, 160000, 132000.0f);
    EXPECT_EQ(countIn(readFrame(), 0, 0, 1, 1, isWhite), kWidth * kHeight) << "nothing at the start";

    drawAt(greetings, 132000, 160000, 146000.0f);
    const std::vector<Pixel> frame = readFrame();
    auto notWhite = [](const Pixel& p) { return !isWhite(p); };
    for (int line = 0; line < kGreetingLineCount; ++line) {
        SCOPED_TRACE(line);
        const GreetingLineSlot slot = greetingLineSlot(line);
        const float middle = slot.y - 1.0f / 30;
        const int ink = countIn(frame, 0.05f, middle - 0.015f, 0.95f, middle + 0.015f, notWhite);
        if (line <= 6)
            EXPECT_GT(ink, 40);
        else
            EXPECT_EQ(ink, 0);
    }
}

TEST_F(ClosingScenesTest, NightSkyCoversTheWindowAndEndsOnBlack) {
    NightSkyScene night;
    struct Case {
        float timeMs;
        bool black;
    };
    for (const Case c : {Case{195000.0f, false}, Case{205000.0f, false}, Case{213160.0f, true},
                         Case{213500.0f, true}, Case{214000.0f, true}}) {
        SCOPED_TRACE(c.timeMs);
        drawAt(night, 186000, 214000, c.timeMs);
        const std::vector<Pixel> frame = readFrame();
        EXPECT_LT(countIn(frame, 0, 0, 1, 1, isWhite), kWidth * kHeight / 100)
            << "the panorama covers the white background; only star centres may be white";
        const int black = countIn(frame, 0, 0, 1, 1, isBlack);
        if (c.black)
            EXPECT_EQ(black, kWidth * kHeight);
        else
            EXPECT_LT(black, kWidth * kHeight / 2);
    }
}

}  // namespace
