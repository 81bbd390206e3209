// The frame's background on a real context: the music's grey for 20 s, then
// white, and black once the show has ended.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include "engine/brenvalis.h"
#include "host/show_frame.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

class ShowFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
        brvReadDir("resources");
        brvUseManualClock();
        brvInitTimer();
        brvPlaySong(1);
    }
    void TearDown() override { brvShutDown(); }

    static int frameAt(double ms) {
        brvSetManualClockPosition(ms);
        brvUpdateTimer();
        drawShowFrame();
        unsigned char pixel[4];
        glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], pixel[1]);
        EXPECT_EQ(pixel[1], pixel[2]);
        return pixel[0];
    }
};

// The opening's kicks fall on the 160 BPM grid, every 375 ms. Just after a
// kick the background lights up to a grey of 0.05 to 0.15; half a beat later,
// between kicks, it has fallen well below that. A spectrum read even a
// fraction of a beat early or late swaps the two.
TEST_F(ShowFrameTest, OpeningBackgroundLightsUpOnTheKicks) {
    for (const int beat : {20, 27, 33, 40}) {
        SCOPED_TRACE(testing::Message() << "beat " << beat);
        const double kickMs = beat * 375.0;
        const int onKick = frameAt(kickMs + 5.0);
        const int between = frameAt(kickMs + 187.0);
        EXPECT_GE(onKick, 12);
        EXPECT_LE(onKick, 39);
        EXPECT_LT(between, onKick * 0.8f);
    }
}

TEST_F(ShowFrameTest, BackgroundIsWhiteFromTwentySecondsOn) {
    EXPECT_EQ(frameAt(20000.0), 255);
    EXPECT_EQ(frameAt(25000.0), 255);
}

// The frame that ends the loop is presented: after the fade to black it must not flash white.
TEST_F(ShowFrameTest, BackgroundIsBlackOnceTheShowHasEnded) {
    EXPECT_EQ(frameAt(214000.0), 255) << "the last scene's window still holds 214 s";
    EXPECT_EQ(frameAt(214001.0), 0);
    EXPECT_EQ(frameAt(215000.0), 0) << "a seek past the end";
}

}  // namespace
