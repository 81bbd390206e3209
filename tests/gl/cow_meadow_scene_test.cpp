// The cow meadow on a real context: the ribbons a known seed builds whatever
// came before, scrubbing that stays finite, and the welcome's two pages.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/base/fade_envelope.h"
#include "scenes/base/show_objects.h"
#include "scenes/cow_meadow_scene.h"
#include "toolkit/random.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr unsigned kStart = 116000, kEnd = 131800;

class CowMeadowSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 0);
        brvReadDir("resources");
        brvUploadTextures();
        brvUseManualClock();
        brvInitTimer();
        textFont = new BitmapFont("font5.png");
        beatClock115 = new BeatClock(115.0f, 0);
    }
    static void TearDownTestSuite() {
        delete beatClock115;
        beatClock115 = nullptr;
        delete textFont;
        textFont = nullptr;
        brvShutDown();
    }

    static void clearToWhite() {
        brvResetViewport();
        dlClearColor(1, 1, 1, 0);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    static void frameAt(CowMeadowScene& scene, double ms) {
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

bool sameRibbon(const RainbowRibbon& a, const RainbowRibbon& b) {
    if (a.growStart != b.growStart || a.growEnd != b.growEnd || a.root.x != b.root.x || a.root.y != b.root.y)
        return false;
    for (int i = 0; i < 10; ++i)
        if (a.path.evaluatedPoints()[i].x != b.path.evaluatedPoints()[i].x) return false;
    return true;
}

// The reseed makes the ribbons, and the draws the tunnel's constructor takes
// next, the same whatever the earlier scenes drew.
TEST_F(CowMeadowSceneTest, ThirteenRibbonsFromSeed51901WhateverCameBefore) {
    seedRandom(1);
    CowMeadowScene first;
    const int nextAfterFirst = randomInt();
    seedRandom(424242);
    randomInt();
    CowMeadowScene second;
    EXPECT_EQ(randomInt(), nextAfterFirst);

    ASSERT_EQ(first.rainbows().size(), 13u);
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(sameRibbon(first.rainbows()[i], second.rainbows()[i])) << "ribbon " << i;
    seedRandom(51901);
    const RainbowRibbon firstRibbon;
    EXPECT_TRUE(sameRibbon(first.rainbows()[0], firstRibbon)) << "the reseed comes first, then ribbon 0";
    for (const RainbowRibbon& ribbon : first.rainbows()) {
        EXPECT_GE(ribbon.root.y, 0.75f);
        EXPECT_LE(ribbon.growEnd, 1.0f);
    }
}

TEST_F(CowMeadowSceneTest, ScrubbingStaysFinite) {
    CowMeadowScene scene;
    scene.init(kStart, kEnd);
    std::vector<double> times = {124000};
    for (double ms = 124000; ms <= kEnd; ms += 1000) times.push_back(ms);
    for (double ms = kEnd; ms >= kStart; ms -= 1000) times.push_back(ms);
    for (double ms = 118000; ms < 119000; ms += 16) times.push_back(ms);
    for (double ms : times) {
        frameAt(scene, ms);
        for (const RainbowRibbon& ribbon : scene.rainbows()) {
            for (int i = 0; i < RainbowRibbon::segmentCount; ++i) {
                ASSERT_TRUE(std::isfinite(ribbon.edgeA[i].x) && std::isfinite(ribbon.edgeA[i].y) &&
                            std::isfinite(ribbon.edgeB[i].x) && std::isfinite(ribbon.edgeB[i].y))
                    << "at " << ms << " ms";
            }
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The text is drawn after the picture: drawing the picture alone again at
// the same moment shows where the text was. Each page types its six lines
// in from the top, at the left; at the end of the slot there is none.
TEST_F(CowMeadowSceneTest, WelcomeTypesInTwoPagesAtTheLeft) {
    struct Case {
        float pos;
        float lowestLine;  // the text lies above this, as a fraction of the height
        bool shows;
    };
    const Case cases[] = {
        {0.0f, 0, false},
        {0.1f, 0.75f - 0.067f - 0.07f, true},  // page 0: lines 0 and 1 typed
        {0.3f, 0.75f - 0.067f - 0.07f * 4, true},
        {0.5f, 0, false},  // page 1 starts with an empty line
        {0.72f, 0.75f - 0.067f - 0.07f * 2, true},  // page 1: the name and the slogan
        {1.0f, 0, false},
    };
    CowMeadowScene scene;
    scene.init(kStart, kEnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        const double ms = kStart + static_cast<double>(c.pos) * (kEnd - kStart);
        frameAt(scene, ms);
        const std::vector<unsigned char> withText = readFrame();
        clearToWhite();
        const float pos = windowPosition(static_cast<float>(ms), kStart, kEnd);
        scene.render(pos, envelopeAlpha(envelopes::cowMeadow, pos));
        const std::vector<unsigned char> pictureOnly = readFrame();
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
                if (std::memcmp(&withText[at], &pictureOnly[at], 3) == 0) continue;
                const float fx = (x + 0.5f) / kWidth, fy = (y + 0.5f) / kHeight;
                (fx >= 0.06f && fx <= 0.94f && fy >= c.lowestLine - 0.01f && fy <= 0.76f ? inside : outside)++;
            }
        }
        EXPECT_EQ(outside, 0);
        if (c.shows) {
            EXPECT_GT(inside, kWidth * kHeight / 100);
        } else {
            EXPECT_EQ(inside, 0);
        }
    }
}

}  // namespace
