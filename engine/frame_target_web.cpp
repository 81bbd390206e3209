// The web page's frame, drawn so that its pixels are the desktop's.
//
// Mesa keeps a window top row first and a framebuffer bottom row first, so
// one takes its samples and settles its pixel-centre ties as the mirror
// image of the other. The desktop draws every frame into its window, or into
// a framebuffer laid out like it (frame_target.cpp). To the driver the
// page's canvas is a framebuffer, and WebGL cannot lay one out otherwise; so
// the page draws each frame upside down (dlDrawWindowUpsideDown) into
// framebuffers of its own and copies the picture into the canvas top to
// bottom: every sample falls where the desktop window's does. The browser's
// clip control (EXT_clip_control) turns the picture where it is offered, so
// that the driver also settles an edge running exactly level through a
// sample as in a top-row-first window; elsewhere the layer turns it with its
// own sums and such ties go the other way. With FSAA a
// frame that needs the samples is drawn into a multisampled framebuffer and
// resolved first, as on the desktop; the other frames, and every frame
// without FSAA, go straight into the single-sampled one, which stands for
// the desktop's window and, like a window, keeps its picture between frames.
// The canvas itself has no samples and no depth of its own to speak of.
//
// Call order (window_web.cpp): createFrameTarget once the context is
// current; releaseFrameTarget before the context goes. Per frame
// (brenvalis.h): brvBeginFrame -> draw -> brvEndFrame, which leaves the
// picture in the canvas and the canvas bound.
//
// What it does not do: the canvas keeps its size, so there is no resize.
// Where the framebuffers cannot be made, createFrameTarget says why and the
// frames are drawn straight into the canvas, without samples.
#include "engine/frame_target.h"

#include <GLES3/gl3.h>
#include <emscripten.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "engine/engine_internal.h"

namespace KORVANE_BRENVALIS {

namespace {

struct Framebuffer {
    GLuint framebuffer = 0, colour = 0, depth = 0;
};

struct WebFrameTarget {
    Framebuffer window;        // single-sampled: the desktop window's stand-in
    Framebuffer multisampled;  // with FSAA only
    int width = 0, height = 0;
    DlClipOriginSwitch setClipOrigin = nullptr;  // where the browser offers clip control
    // What the present frame draws into; 0 outside a frame.
    GLuint frameFramebuffer = 0;
};

WebFrameTarget target;

// The extension is asked for once; WebGL enables it by that.
EM_JS(int, canvasOffersClipControl, (), {
    Module.canvasClipControl = GL.currentContext.GLctx.getExtension('EXT_clip_control');
    return Module.canvasClipControl ? 1 : 0;
});

EM_JS(void, setCanvasClipOriginUpperLeft, (int upperLeft), {
    const control = Module.canvasClipControl;
    control.clipControlEXT(upperLeft ? control.UPPER_LEFT_EXT : control.LOWER_LEFT_EXT, control.NEGATIVE_ONE_TO_ONE_EXT);
});

void setCanvasClipOrigin(bool upperLeft) { setCanvasClipOriginUpperLeft(upperLeft ? 1 : 0); }

// Blending must see the alpha the canvas would have kept.
GLenum canvasColourFormat() {
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

void storeRenderbuffer(GLuint renderbuffer, int samples, GLenum format) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, target.width, target.height);
}

bool makeFramebuffer(Framebuffer& made, int samples, GLenum colourFormat) {
    glGenRenderbuffers(1, &made.colour);
    glGenRenderbuffers(1, &made.depth);
    storeRenderbuffer(made.colour, samples, colourFormat);
    storeRenderbuffer(made.depth, samples, GL_DEPTH_COMPONENT24);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void releaseFramebuffer(Framebuffer& made) {
    if (made.framebuffer) glDeleteFramebuffers(1, &made.framebuffer);
    if (made.colour) glDeleteRenderbuffers(1, &made.colour);
    if (made.depth) glDeleteRenderbuffers(1, &made.depth);
    made = Framebuffer{};
}

// The resolve keeps the rows as they are (a multisampled copy cannot turn
// them); the copy into the canvas turns them the right way up. Blits obey
// the scissor, which the frame may have left on.
void copyIntoCanvas() {
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    const int w = target.width, h = target.height;
    if (target.frameFramebuffer == target.multisampled.framebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.multisampled.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.window.framebuffer);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.window.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissorWasOn) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

bool createFrameTarget(int samples, int width, int height, std::string& reason) {
    target.width = width > 0 ? width : 1;
    target.height = height > 0 ? height : 1;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (samples > maxSamples) {
        reason = "the browser's framebuffers take at most " + std::to_string(maxSamples) + " samples";
        target = WebFrameTarget{};
        return false;
    }
    const GLenum colourFormat = canvasColourFormat();
    const bool made = makeFramebuffer(target.window, 0, colourFormat) &&
                      (samples <= 0 || makeFramebuffer(target.multisampled, samples, colourFormat));
    if (!made) {
        reason = "the browser cannot make the frame's framebuffers";
        releaseFrameTarget();
        return false;
    }
    if (canvasOffersClipControl()) target.setClipOrigin = setCanvasClipOrigin;
    return true;
}

void releaseFrameTarget() {
    releaseFramebuffer(target.multisampled);
    releaseFramebuffer(target.window);
    target = WebFrameTarget{};
}

void brvBeginFrame(bool multisampled) {
    if (!target.window.framebuffer) return;
    const bool samples = multisampled && target.multisampled.framebuffer;
    target.frameFramebuffer = samples ? target.multisampled.framebuffer : target.window.framebuffer;
    dlFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, target.frameFramebuffer);
    dlSetWindowFramebuffer(target.frameFramebuffer);
    dlDrawWindowUpsideDown(target.height, target.setClipOrigin);
}

void brvEndFrame() {
    dlFlush();
    if (!target.frameFramebuffer) return;
    dlDrawWindowUpsideDown(0);
    dlSetWindowFramebuffer(0);
    copyIntoCanvas();
    target.frameFramebuffer = 0;
}

unsigned brvFrameFramebuffer() { return target.frameFramebuffer; }

}  // namespace KORVANE_BRENVALIS
