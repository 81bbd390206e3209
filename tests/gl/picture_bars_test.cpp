// A full screen of another shape than the picture: the picture keeps its
// aspect, centred, and the bars around it are black whatever the frame
// cleared to. (SDL's offscreen driver has a 1024 x 768 desktop.)
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/brenvalis.h"
#include "engine/events.h"

using namespace KORVANE_BRENVALIS;

namespace {

std::array<unsigned char, 4> pixelAt(int x, int y) {
    std::array<unsigned char, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

TEST(PictureBars, WidePictureOnAFourByThreeScreenHasBlackBarsAboveAndBelow) {
    brvSetLogging(0);
    brvInitDummyEx(800, 500, 32, true, false, false, false, 0);
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(brvGetWindow(), &drawableWidth, &drawableHeight);
    ASSERT_EQ(drawableWidth, 1024);
    ASSERT_EQ(drawableHeight, 768);
    EXPECT_EQ(brvGetWindowWidth(), 1024);
    EXPECT_EQ(brvGetWindowHeight(), 640);

    // The frame clears the whole drawable, as the main loop does; the scissor
    // a scene left on must not keep the bars from being blackened.
    brvBeginFrame(false);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    brvEndFrame();

    using Pixel = std::array<unsigned char, 4>;
    const Pixel black{0, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(pixelAt(512, 10), black) << "bar below the picture";
    EXPECT_EQ(pixelAt(512, 63), black) << "last row of the bar below";
    EXPECT_EQ(pixelAt(512, 64), white) << "first row of the picture";
    EXPECT_EQ(pixelAt(5, 384), white) << "the picture spans the full width";
    EXPECT_EQ(pixelAt(512, 703), white) << "last row of the picture";
    EXPECT_EQ(pixelAt(512, 704), black) << "bar above the picture";

    // What the scenes see is put back: their clear colour and scissor.
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(clearColour[0], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint scissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(scissor[2], 1);
    glDisable(GL_SCISSOR_TEST);
    brvShutDown();
}

// Resized from outside, where no window manager keeps the size asked for:
// the picture is refitted, centred, with black bars where it no longer
// reaches. (The offscreen drawable keeps its first size, so only the part of
// the new layout inside 64 x 48 can be read back.)
struct Resize {
    const char* what;
    int width, height;
    std::array<int, 4> viewport;
    int barX, barY, pictureX, pictureY;
};

const Resize kResizes[] = {
    {"narrower: bars above and below", 32, 48, {0, 12, 32, 24}, 16, 11, 16, 12},
    {"wider: bars left and right", 128, 48, {32, 0, 64, 48}, 31, 20, 32, 20},
    {"larger, same shape: no bars", 128, 96, {0, 0, 128, 96}, -1, -1, 63, 47},
};

// With FSAA the frame is drawn into the engine's multisampled framebuffer,
// which follows the size, and resolved into the window before the bars.
TEST(PictureBars, AResizedWindowRefitsThePictureAndItsBars) {
    using Pixel = std::array<unsigned char, 4>;
    const Pixel black{0, 0, 0, 255}, white{255, 255, 255, 255};
    for (const int fsaa : {0, 2}) {
        for (const Resize& resize : kResizes) {
            SCOPED_TRACE(testing::Message() << resize.what << ", FSAA " << fsaa);
            brvSetLogging(0);
            brvInitDummyEx(64, 48, 32, false, false, false, false, fsaa);
            SDL_SetWindowSize(brvGetWindow(), resize.width, resize.height);
            for (SDL_Event event; SDL_PollEvent(&event);) brvHandleEvent(event);

            std::array<int, 4> viewport{};
            glGetIntegerv(GL_VIEWPORT, viewport.data());
            EXPECT_EQ(viewport, resize.viewport);
            EXPECT_EQ(brvGetWindowWidth(), resize.viewport[2]);
            EXPECT_EQ(brvGetWindowHeight(), resize.viewport[3]);

            brvBeginFrame(true);
            glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            brvEndFrame();
            brvSwapBuffers();
            if (resize.barX >= 0) {
                EXPECT_EQ(pixelAt(resize.barX, resize.barY), black) << "bar";
            }
            EXPECT_EQ(pixelAt(resize.pictureX, resize.pictureY), white) << "picture";
            brvShutDown();
        }
    }
}

}  // namespace
