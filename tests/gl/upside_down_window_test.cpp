// A window drawn upside down into a plain framebuffer, its rows then turned,
// must equal the same drawing in a framebuffer laid out like Mesa's window
// (GL_MESA_framebuffer_flip_y), byte for byte and with 4 samples: that is
// how the web page's frames come out as the desktop's. Each drawing stresses
// one thing the turning must carry: multisampled edges, faces culled by
// their winding, wide smooth lines, a viewport and a scissor away from the
// middle, and level edges exactly on the rows of the sample pattern.
//
// The window is turned either by the driver's clip origin (EXT_clip_control,
// as in the page) or, where there is none, by the layer's own sums. The sums
// leave one difference: Mesa settles a tie, an edge running exactly level
// through a sample (or, without samples, through a pixel centre), by which
// way up the framebuffer lies in memory, so a level edge exactly on a sample
// row takes or leaves that row's samples the other way. The clip origin
// settles it as the window does.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "tests/support/turned_square.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 64, kHeight = 48, kSamples = 4;

using Picture = std::vector<unsigned char>;

struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
    PFNGLFRAMEBUFFERPARAMETERIPROC framebufferParameteri;
};

// The driver's clip control, for the layer's switch.
using ClipControl = void(APIENTRY*)(GLenum origin, GLenum depth);
ClipControl clipControl = nullptr;

void setClipOrigin(bool upperLeft) {
    clipControl(upperLeft ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

enum class Turned { not_, bySums, byClipOrigin };

template <typename Function>
void fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(brvGetProcAddress(name));
    ASSERT_NE(function, nullptr) << name;
}

bool contextIsOpenGlEs() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

class UpsideDownWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 0);
        fetch(gl.genFramebuffers, "glGenFramebuffers");
        fetch(gl.deleteFramebuffers, "glDeleteFramebuffers");
        fetch(gl.bindFramebuffer, "glBindFramebuffer");
        fetch(gl.framebufferRenderbuffer, "glFramebufferRenderbuffer");
        fetch(gl.genRenderbuffers, "glGenRenderbuffers");
        fetch(gl.deleteRenderbuffers, "glDeleteRenderbuffers");
        fetch(gl.bindRenderbuffer, "glBindRenderbuffer");
        fetch(gl.renderbufferStorageMultisample, "glRenderbufferStorageMultisample");
        fetch(gl.blitFramebuffer, "glBlitFramebuffer");
        fetch(gl.framebufferParameteri, contextIsOpenGlEs() ? "glFramebufferParameteriMESA" : "glFramebufferParameteri");
        fetch(clipControl, contextIsOpenGlEs() ? "glClipControlEXT" : "glClipControl");
    }
    void TearDown() override {
        gl.deleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
        gl.deleteRenderbuffers(static_cast<GLsizei>(renderbuffers.size()), renderbuffers.data());
        brvShutDown();
    }

    GLuint makeFramebuffer(int samples, bool flippedLikeTheWindow) {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        gl.genRenderbuffers(1, &colour);
        gl.genRenderbuffers(1, &depth);
        gl.bindRenderbuffer(GL_RENDERBUFFER, colour);
        gl.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kWidth, kHeight);
        gl.bindRenderbuffer(GL_RENDERBUFFER, depth);
        gl.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.genFramebuffers(1, &framebuffer);
        gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (flippedLikeTheWindow) gl.framebufferParameteri(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        framebuffers.push_back(framebuffer);
        renderbuffers.push_back(colour);
        renderbuffers.push_back(depth);
        return framebuffer;
    }

    // Draws into a multisampled framebuffer standing for the window, and
    // reads the resolved picture back in the framebuffer's own row order.
    Picture pictureOf(const std::function<void()>& draw, bool flippedLikeTheWindow, Turned turned) {
        const GLuint multisampled = makeFramebuffer(kSamples, flippedLikeTheWindow);
        const GLuint resolved = makeFramebuffer(0, flippedLikeTheWindow);
        dlFlush();
        gl.bindFramebuffer(GL_FRAMEBUFFER, multisampled);
        dlSetWindowFramebuffer(multisampled);
        if (turned != Turned::not_)
            dlDrawWindowUpsideDown(kHeight, turned == Turned::byClipOrigin ? setClipOrigin : nullptr);
        dlViewport(0, 0, kWidth, kHeight);
        dlClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        dlFlush();
        dlDrawWindowUpsideDown(0);
        dlSetWindowFramebuffer(0);
        glDisable(GL_SCISSOR_TEST);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, multisampled);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        gl.blitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.bindFramebuffer(GL_FRAMEBUFFER, resolved);
        Picture pixels(kWidth * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixels;
    }

    FramebufferCalls gl{};
    std::vector<GLuint> framebuffers, renderbuffers;
};

Picture rowsTurned(const Picture& picture) {
    Picture turned(picture.size());
    const size_t row = kWidth * 4;
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&turned[y * row], &picture[(kHeight - 1 - y) * row], row);
    return turned;
}

int differingPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); i += 4) count += std::memcmp(&a[i], &b[i], 4) != 0;
    return count;
}

void pixelSpace() {
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlOrtho(0, kWidth, 0, kHeight, -1, 1);
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
}

void quad(float left, float bottom, float right, float top) {
    dlBegin(DL_QUADS);
        dlVertex2f(left, bottom);
        dlVertex2f(right, bottom);
        dlVertex2f(right, top);
        dlVertex2f(left, top);
    dlEnd();
}

// Level edges on pixel centres and on the rows of the 4-sample pattern (an
// eighth and three eighths of a pixel in from a row's edge, which mirror onto
// the same rows).
void drawLevelEdgesOnSampleRows() {
    pixelSpace();
    dlColor4f(1.0f, 0.5f, 0.25f, 1.0f);
    quad(4.5f, 3.5f, 20.5f, 30.5f);
    quad(24.125f, 5.125f, 40.375f, 21.375f);
    dlBegin(DL_TRIANGLES);
        dlVertex2f(44.5f, 2.125f);
        dlVertex2f(60.5f, 2.125f);
        dlVertex2f(46.5f, 40.625f);
    dlEnd();
}

// One face each way round: only the front one may be drawn.
void drawCulledFaces() {
    pixelSpace();
    dlEnable(DL_CULL_FACE);
    dlColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    dlBegin(DL_TRIANGLES);
        dlVertex2f(4.0f, 4.0f), dlVertex2f(28.0f, 6.0f), dlVertex2f(10.0f, 40.0f);   // counter-clockwise
        dlVertex2f(36.0f, 4.0f), dlVertex2f(42.0f, 40.0f), dlVertex2f(60.0f, 6.0f);  // clockwise
    dlEnd();
    dlDisable(DL_CULL_FACE);
}

void drawWideSmoothLines() {
    pixelSpace();
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlEnable(DL_LINE_SMOOTH);
    dlLineWidth(4.0f);
    dlColor4f(1.0f, 1.0f, 0.5f, 1.0f);
    dlBegin(DL_LINES);
        dlVertex2f(5.0f, 5.0f), dlVertex2f(58.0f, 41.0f);
        dlVertex2f(8.0f, 40.0f), dlVertex2f(50.0f, 12.0f);
        dlVertex2f(30.0f, 3.0f), dlVertex2f(33.0f, 44.0f);
    dlEnd();
    dlDisable(DL_LINE_SMOOTH);
    dlLineWidth(1.0f);
    dlDisable(DL_BLEND);
}

// The viewport sits low and left, the scissor lower still: both mirror.
void drawThroughViewportAndScissor() {
    dlViewport(6, 4, 40, 20);
    dlScissor(10, 2, 30, 10);
    dlEnable(DL_SCISSOR_TEST);
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    dlClearColor(0.5f, 0.0f, 0.5f, 1.0f);
    dlClear(GL_COLOR_BUFFER_BIT);
    dlDisable(DL_SCISSOR_TEST);
    dlBegin(DL_TRIANGLES);
        dlVertex2f(-1.0f, -1.0f), dlVertex2f(1.0f, -0.6f), dlVertex2f(-0.2f, 1.0f);
    dlEnd();
}

void drawTurnedSquare() {
    pixelSpace();
    drawTurnedSquareOnBlack(kWidth, kHeight);
}

TEST_F(UpsideDownWindowTest, EqualsTheDrawingInAFramebufferLaidOutLikeTheWindow) {
    const struct {
        const char* name;
        void (*draw)();
        bool levelEdgesOnSamples;
    } drawings[] = {{"turned square", drawTurnedSquare, false},
                    {"culled faces", drawCulledFaces, false},
                    {"wide smooth lines", drawWideSmoothLines, false},
                    {"viewport and scissor", drawThroughViewportAndScissor, false},
                    {"level edges on sample rows", drawLevelEdgesOnSampleRows, true}};
    for (const auto& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        const Picture likeTheWindow = pictureOf(drawing.draw, true, Turned::not_);
        // The drawing must show what it stresses: the window's layout changes it.
        EXPECT_NE(differingPixels(pictureOf(drawing.draw, false, Turned::not_), likeTheWindow), 0)
            << "the drawing is the same either way up";
        EXPECT_EQ(differingPixels(rowsTurned(pictureOf(drawing.draw, false, Turned::byClipOrigin)), likeTheWindow), 0)
            << "turned by the clip origin";
        if (!drawing.levelEdgesOnSamples) {
            EXPECT_EQ(differingPixels(rowsTurned(pictureOf(drawing.draw, false, Turned::bySums)), likeTheWindow), 0)
                << "turned by the layer's sums";
        }
    }
}

}  // namespace
