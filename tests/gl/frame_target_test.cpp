// Multisampling through the engine's own target: with FSAA the window is
// single-sampled; a frame that needs samples is drawn into a multisampled
// framebuffer and resolved into the window, so its edges come out blended; a
// frame without edges goes straight to the window. Render targets return to
// the frame's framebuffer, a resize reallocates it, and a driver that cannot
// lay a framebuffer out like the window keeps the window's own samples.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "engine/events.h"
#include "gpu/fbo_holder.h"
#include "host/show_frame.h"
#include "scenes/base/timeline_scene.h"
#include "tests/support/turned_square.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 64, kHeight = 48;

GLint boundFramebuffer() {
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}

GLint samplesOfBoundFramebuffer() {
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

// The compared picture, through the engine's 2D projection.
void drawTurnedSquare() {
    dlDisable(DL_TEXTURE_2D);
    dlDisable(DL_BLEND);
    dlDisable(DL_DEPTH_TEST);
    brvPerspective2D(kWidth, kHeight);
    drawTurnedSquareOnBlack(kWidth, kHeight);
}

struct WindowPicture {
    std::vector<unsigned char> red;
    int at(int x, int y) const { return red[static_cast<size_t>(y) * kWidth + x]; }
    // Pixels an edge only partly covers: neither background nor square.
    int blendedPixels() const {
        int count = 0;
        for (unsigned char value : red) count += value > 16 && value < 240;
        return count;
    }
};

// RGBA, the one format every context reads back in; the red of each pixel kept.
WindowPicture readWindow() {
    std::vector<unsigned char> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    dlFlush();
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    WindowPicture picture;
    for (size_t i = 0; i < rgba.size(); i += 4) picture.red.push_back(rgba[i]);
    return picture;
}

class FrameTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 2);
    }
    void TearDown() override {
        fboHolder.deinit();
        brvShutDown();
    }
};

TEST_F(FrameTargetTest, AFrameWithSamplesBlendsItsEdgesAndOneWithoutDrawsThemHard) {
    EXPECT_EQ(samplesOfBoundFramebuffer(), 0) << "the window itself is single-sampled";

    brvBeginFrame(true);
    ASSERT_NE(brvFrameFramebuffer(), 0u);
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(brvFrameFramebuffer()));
    EXPECT_GE(samplesOfBoundFramebuffer(), 2);
    // Laid out like the window, so the samples fall where the window's did:
    // Mesa's window is upside down in memory, and mirrored samples change edges.
    auto framebufferParameter = reinterpret_cast<PFNGLGETFRAMEBUFFERPARAMETERIVPROC>(
        brvGetProcAddress("glGetFramebufferParameteriv"));
    GLint flippedLikeTheWindow = 0;
    framebufferParameter(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, &flippedLikeTheWindow);
    EXPECT_EQ(flippedLikeTheWindow, GL_TRUE);
    drawTurnedSquare();
    brvEndFrame();
    EXPECT_EQ(boundFramebuffer(), 0) << "the resolved picture is read from the window";
    EXPECT_EQ(brvFrameFramebuffer(), 0u);
    const WindowPicture smooth = readWindow();
    EXPECT_EQ(smooth.at(32, 24), 255);
    EXPECT_EQ(smooth.at(0, 0), 0);
    // The square's outline is about 130 pixels long; with several samples
    // most pixels it crosses are partly covered.
    EXPECT_GE(smooth.blendedPixels(), 40);

    brvBeginFrame(false);
    EXPECT_EQ(brvFrameFramebuffer(), 0u);
    EXPECT_EQ(boundFramebuffer(), 0);
    drawTurnedSquare();
    brvEndFrame();
    const WindowPicture hard = readWindow();
    EXPECT_EQ(hard.at(32, 24), 255);
    EXPECT_EQ(hard.blendedPixels(), 0) << "one sample per pixel: every pixel is in or out";
}

TEST_F(FrameTargetTest, RenderTargetsGoBackToTheFramesFramebuffer) {
    fboHolder.init();
    for (const bool multisampled : {true, false}) {
        SCOPED_TRACE(multisampled ? "multisampled frame" : "frame in the window");
        brvBeginFrame(multisampled);
        fboHolder.bindTextureFBO256(fboHolder.texture256a);
        EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(fboHolder.fbo256));
        fboHolder.unbindFBO();
        EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(brvFrameFramebuffer()));
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], kWidth);
        brvEndFrame();
    }
}

TEST_F(FrameTargetTest, AResizeReallocatesTheTargetAtTheDrawablesSize) {
    SDL_SetWindowSize(brvGetWindow(), 128, 96);
    for (SDL_Event event; SDL_PollEvent(&event);) brvHandleEvent(event);
    auto attachmentParameter = reinterpret_cast<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC>(
        brvGetProcAddress("glGetFramebufferAttachmentParameteriv"));
    auto renderbufferParameter = reinterpret_cast<PFNGLGETRENDERBUFFERPARAMETERIVPROC>(
        brvGetProcAddress("glGetRenderbufferParameteriv"));
    auto bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(brvGetProcAddress("glBindRenderbuffer"));

    brvBeginFrame(true);
    for (const GLenum attachment : {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT}) {
        GLint renderbuffer = 0, width = 0, height = 0;
        attachmentParameter(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &renderbuffer);
        bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
        renderbufferParameter(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
        renderbufferParameter(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
        EXPECT_EQ(width, 128) << "attachment " << attachment;
        EXPECT_EQ(height, 96) << "attachment " << attachment;
    }
    bindRenderbuffer(GL_RENDERBUFFER, 0);
    brvEndFrame();
}

// A stand-in scene that notes which framebuffer it was drawn into.
std::vector<unsigned> drawnInto;

class ProbeScene : public TimelineScene {
public:
    explicit ProbeScene(bool edges) : TimelineScene(envelopes::noiseOverlay), edges(edges) {}
    void render(float, float) override { drawnInto.push_back(brvFrameFramebuffer()); }
    bool drawsEdgesIntoWindow() const override { return edges; }
    std::vector<const char*> pictures() const override { return {}; }

private:
    bool edges;
};

// The show's frame takes the samples only while a scene with edges is on screen.
TEST_F(FrameTargetTest, TheShowsFrameTakesSamplesOnlyWhileAScenesEdgesAreOnScreen) {
    brvReadDir("resources");
    brvUseManualClock();
    brvAddEffect(0, 20000, 160, "alku", new ProbeScene(false));
    brvAddEffect(15000, 25000, 10, "alku", new ProbeScene(true));
    brvInitEffects();
    brvInitTimer();
    brvPlaySong(1);
    struct Case {
        double ms;
        size_t scenes;
        bool multisampled;
    };
    const Case cases[] = {{10000.0, 1, false}, {17000.0, 2, true}, {22000.0, 1, true}, {26000.0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms");
        drawnInto.clear();
        brvSetManualClockPosition(c.ms);
        brvUpdateTimer();
        drawShowFrame();
        EXPECT_EQ(boundFramebuffer(), 0);
        ASSERT_EQ(drawnInto.size(), c.scenes);
        for (unsigned framebuffer : drawnInto) EXPECT_EQ(framebuffer != 0, c.multisampled);
    }
}

// Played by Mesa: a driver that cannot lay a framebuffer out like the window
// (an older Mesa, or one without the extension) keeps the window's own
// samples, as before. Mesa reads its overrides once per process, so each case
// runs in a fresh one. The version override plays an older desktop driver
// only: an OpenGL ES context keeps its version.
struct OlderDriver {
    const char* what;
    const char* variable;
    const char* value;
    bool onOpenGlEs;
};

const OlderDriver kOlderDrivers[] = {
    {"without GL_MESA_framebuffer_flip_y", "MESA_EXTENSION_OVERRIDE", "-GL_MESA_framebuffer_flip_y", true},
    {"OpenGL 3.3", "MESA_GL_VERSION_OVERRIDE", "3.3", false},
};

TEST(FrameTargetFallback, ADriverWithoutTheWindowsLayoutKeepsTheWindowsSamples) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* es = std::getenv("QUORVEL_OPENGL_ES");
    const bool onOpenGlEs = es && std::string(es) == "1";
    for (const OlderDriver& driver : kOlderDrivers) {
        SCOPED_TRACE(driver.what);
        if (onOpenGlEs && !driver.onOpenGlEs) continue;
        EXPECT_EXIT(
            {
                setenv(driver.variable, driver.value, 1);
                brvSetLogging(0);
                brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 2);
                const GLint windowSamples = samplesOfBoundFramebuffer();
                brvBeginFrame(true);
                const unsigned frameFramebuffer = brvFrameFramebuffer();
                brvEndFrame();
                brvShutDown();
                std::exit(windowSamples >= 2 && frameFramebuffer == 0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
