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

    // The grey the frame should clear to, from the spectrum at that moment.
    static float expectedGrey() {
        float spectrum[512];
        brvGetSpectrum(spectrum, 512);
        float sum = 0.0f;
        for (int bin = 0; bin < 511; ++bin) sum += spectrum[bin];
        return std::min(1.0f, sum * 0.03125f);
    }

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

TEST_F(ShowFrameTest, OpeningBackgroundIsTheSpectrumGrey) {
    const int red = frameAt(10125.0);  // on a kick of the 160 BPM opening
    EXPECT_NEAR(red, expectedGrey() * 255.0f, 1.0f);
    EXPECT_GT(red, 5) << "the kick should lighten the background";
    EXPECT_LT(red, 255);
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
