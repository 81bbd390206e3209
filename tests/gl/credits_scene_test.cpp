// The credits on a real context: the clouds a known seed builds, scrubbing
// that stays finite and allocates nothing, and the text block's envelope.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/base/fade_envelope.h"
#include "scenes/base/show_objects.h"
#include "scenes/credits_scene.h"
#include "toolkit/random.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr unsigned kStart = 160000, kEnd = 190000;

class CreditsSceneTest : public ::testing::Test {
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

    static void clearToWhite() {
        brvResetViewport();
        dlClearColor(1, 1, 1, 0);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // One frame of the scene at a show time, on the frame's white background.
    static void frameAt(CreditsScene& scene, double ms) {
        brvSetManualClockPosition(ms);
        brvUpdateTimer();
        clearToWhite();
        scene.time = static_cast<float>(ms);
        scene.draw();
    }

    static std::vector<unsigned char> readFrame() {
        std::vector<unsigned char> pixels(kWidth * kHeight * 4);
        dlFlush();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

// After the reseed each cloud takes one draw for its picture and 49 of its
// own; the night sky's constructor goes on from there.
TEST_F(CreditsSceneTest, FifteenCloudsFromSeed666) {
    seedRandom(1);
    CreditsScene scene;
    const int next = randomInt();
    seedRandom(666);
    for (int i = 0; i < 15 * 50; ++i) randomInt();
    EXPECT_EQ(next, randomInt());

    ASSERT_EQ(scene.clouds().size(), 15u);
    // ((666 x 214013 + 2531011) >> 16) & 0x7FFF = 2213, and 2213 mod 4 = 1.
    EXPECT_STREQ(scene.clouds()[0].textureName, "star2.png");
    for (int i = 0; i < 15; ++i) {
        const PathEmitter& cloud = scene.clouds()[i];
        EXPECT_FLOAT_EQ(cloud.emitStart, i / 15.0f);
        EXPECT_GE(cloud.emitEnd - cloud.emitStart, 0.1f);
        EXPECT_LE(cloud.emitEnd - cloud.emitStart, 0.2f);
        EXPECT_GE(cloud.spinRate, 300.0f);
        EXPECT_LE(cloud.spinRate, 500.0f);
        bool known = false;
        for (const char* picture : emitterTextures) known = known || std::strcmp(picture, cloud.textureName) == 0;
        EXPECT_TRUE(known) << cloud.textureName;
    }
}

// Held arrows move the show by a second per frame; the renderer may also
// start straight in the middle. Whatever the order, every particle stays
// finite and the clouds keep the slots they were built with.
TEST_F(CreditsSceneTest, ScrubbingStaysFiniteAndAllocatesNothing) {
    CreditsScene scene;
    scene.init(kStart, kEnd);
    std::vector<const PathParticle*> slots;
    for (const PathEmitter& cloud : scene.clouds()) slots.push_back(cloud.particles.data());

    std::vector<double> times = {175000};  // straight into the middle
    for (double ms = 175000; ms < 176000; ms += 16) times.push_back(ms);
    for (double ms = 176000; ms <= 190000; ms += 1000) times.push_back(ms);  // Right held
    for (double ms = 190000; ms >= 160000; ms -= 1000) times.push_back(ms);  // Left held
    for (double ms = 160000; ms < 163000; ms += 16) times.push_back(ms);
    int mostAlive = 0;
    for (double ms : times) {
        frameAt(scene, ms);
        int alive = 0;
        for (const PathEmitter& cloud : scene.clouds()) {
            for (const PathParticle& p : cloud.particles) {
                if (!p.alive) continue;
                ++alive;
                ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z))
                    << "at " << ms << " ms";
                ASSERT_GT(p.initialLife, 0.0f);
            }
        }
        mostAlive = std::max(mostAlive, alive);
    }
    EXPECT_GT(mostAlive, 500) << "the clouds were busy somewhere on the way";
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(scene.clouds()[i].particles.data(), slots[i]);
        EXPECT_EQ(scene.clouds()[i].particles.size(), 2000u);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The text is drawn after the picture: drawing the picture alone again at
// the same moment (no time passes, so the clouds do not step) shows where
// the text was. Left block while typed, slid right at 0.8, gone from 0.9.
TEST_F(CreditsSceneTest, TextBlockTypesInSlidesRightAndFades) {
    struct Case {
        float pos;
        float left, right;  // where the text may lie, as fractions of the width
        bool shows;
    };
    const Case cases[] = {
        {0.0f, 0, 1, false}, {0.4f, 0.07f, 0.95f, true}, {0.8f, 0.72f, 1.0f, true}, {0.92f, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        CreditsScene scene;
        scene.init(kStart, kEnd);
        const double ms = kStart + c.pos * (kEnd - kStart);
        frameAt(scene, ms - 16);
        frameAt(scene, ms);
        const std::vector<unsigned char> withText = readFrame();
        clearToWhite();
        const float pos = windowPosition(static_cast<float>(ms), kStart, kEnd);
        scene.render(pos, envelopeAlpha(envelopes::credits, pos));
        const std::vector<unsigned char> pictureOnly = readFrame();
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* a = &withText[(y * kWidth + x) * 4];
                const unsigned char* b = &pictureOnly[(y * kWidth + x) * 4];
                if (std::memcmp(a, b, 3) == 0) continue;
                const float fx = (x + 0.5f) / kWidth;
                (fx >= c.left && fx <= c.right ? inside : outside)++;
            }
        }
        EXPECT_EQ(outside, 0);
        if (c.shows) {
            EXPECT_GT(inside, kWidth * kHeight / 50);
        } else {
            EXPECT_EQ(inside, 0);
        }
    }
}

}  // namespace
