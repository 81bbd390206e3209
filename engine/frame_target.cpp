// The frame's multisampled framebuffer, and the frame's begin and end.
#include "engine/frame_target.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <unordered_set>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "engine/engine_internal.h"

namespace KORVANE_BRENVALIS {

namespace {

// Filled through SDL at run time. A nonzero target.framebuffer implies that every pointer here was
// fetched, so that is what the functions below test before they call through them.
struct FramebufferEntryPoints {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLFRAMEBUFFERPARAMETERIPROC framebufferParameteri = nullptr;
};

// A default-constructed value means there is no target. The failure paths and releaseFrameTarget
// put it back to that state, so no stale name or pointer outlives the context.
struct FrameTarget {
    FramebufferEntryPoints gl;
    unsigned framebuffer = 0, colour = 0, depth = 0;
    int samples = 0, width = 0, height = 0;
    // The storage's size: the drawable's once a frame needed it, 1 x 1 before.
    int storedWidth = 0, storedHeight = 0;
    GLenum colourFormat = GL_RGBA8;
    // The framebuffer the present frame draws into; 0 (the window) outside a frame.
    unsigned frameFramebuffer = 0;
};

FrameTarget target;

constexpr const char* kEsPrefix = "OpenGL ES ";

const char* versionString() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return text ? text : "";
}

bool contextIsOpenGlEs() { return std::strncmp(versionString(), kEsPrefix, std::strlen(kEsPrefix)) == 0; }

// The version at the start of the version string, after "OpenGL ES " on
// OpenGL ES; anything unreadable counts as none.
int versionNumber() {
    const char* text = versionString();
    if (contextIsOpenGlEs()) text += std::strlen(kEsPrefix);
    int major = 0, minor = 0;
    if (std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + std::min(minor, 9);
}

// A core profile context answers null here. The list is then empty, and frameTargetMissing reports
// an extension as lacking.
std::string extensionString() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return text ? text : "";
}

template <typename Function>
bool fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

// OpenGL ES 3.0 has no framebuffer parameters of its own: the layout
// extension brings its own entry point there.
bool fetchEntryPoints(FramebufferEntryPoints& gl, bool es) {
    return fetch(gl.genFramebuffers, "glGenFramebuffers") && fetch(gl.deleteFramebuffers, "glDeleteFramebuffers") &&
           fetch(gl.bindFramebuffer, "glBindFramebuffer") &&
           fetch(gl.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           fetch(gl.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           fetch(gl.genRenderbuffers, "glGenRenderbuffers") &&
           fetch(gl.deleteRenderbuffers, "glDeleteRenderbuffers") &&
           fetch(gl.bindRenderbuffer, "glBindRenderbuffer") &&
           fetch(gl.renderbufferStorageMultisample, "glRenderbufferStorageMultisample") &&
           fetch(gl.blitFramebuffer, "glBlitFramebuffer") &&
           fetch(gl.framebufferParameteri, es ? "glFramebufferParameteriMESA" : "glFramebufferParameteri");
}

// The window has no alpha channel on some drivers; the resolve copies between
// formats of one layout only, and blending must see the same alpha either way.
GLenum windowColourFormat() {
    // OpenGL answers for the framebuffer bound at the moment, so this has to run while the window
    // is bound, before makeTarget binds its own.
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

// Both renderbuffers need the same sample count, or the framebuffer is incomplete. New storage
// loses the old contents but keeps the attachments, so a later call need not attach anything
// again.
void allocateStorage(int width, int height) {
    FramebufferEntryPoints& gl = target.gl;
    gl.bindRenderbuffer(GL_RENDERBUFFER, target.colour);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, target.colourFormat, width, height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, target.depth);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, GL_DEPTH_COMPONENT24, width, height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    target.storedWidth = width;
    target.storedHeight = height;
}

bool storedAtDrawableSize() { return target.storedWidth == target.width && target.storedHeight == target.height; }

// Storage of the drawable's size, made when first needed: the software
// renderer clears tens of megabytes for it, which start-up need not wait for.
// A drawable whose samples would pass the budget gets none: its frames are
// drawn straight into the window, without samples.
void storeAtDrawableSize() {
    if (storedAtDrawableSize() || !frameTargetFitsBudget(target.samples, target.width, target.height)) return;
    allocateStorage(target.width, target.height);
}

void resolveIntoWindow() {
    // The scissor test also clips blits. Left on, it would resolve only part of the frame, so it
    // is switched off and the caller's setting restored afterwards.
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    target.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    target.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples allows no scaling, so both rectangles are equal. They use the stored size
    // because a resize in mid-frame changes width and height but not the storage being read. Depth
    // is not copied.
    target.gl.blitFramebuffer(0, 0, target.storedWidth, target.storedHeight, 0, 0, target.storedWidth,
                              target.storedHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    target.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissorWasOn) glEnable(GL_SCISSOR_TEST);
}

// Makes the framebuffer, with 1 x 1 storage until a frame needs it, and
// tries one resolve; an empty string when both worked.
std::string makeTarget() {
    FramebufferEntryPoints& gl = target.gl;
    // Clears errors left by earlier calls, so that the check after the trial resolve sees only
    // this function's own. The bound of 8 keeps the loop finite where glGetError goes on reporting
    // an error.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {}
    gl.genRenderbuffers(1, &target.colour);
    gl.genRenderbuffers(1, &target.depth);
    // Generating only reserves the names; the first bind inside allocateStorage creates the
    // objects. Attaching them before that would be an OpenGL error.
    allocateStorage(1, 1);
    gl.genFramebuffers(1, &target.framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    // Laid out like the window, so its samples fall where the window's would.
    gl.framebufferParameteri(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
    const GLenum status = gl.checkFramebufferStatus(GL_FRAMEBUFFER);
    // The window is bound again before the status is judged, so the failing return leaves it bound
    // too.
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return "its multisampled framebuffer is incomplete";
    // A driver that rejects the pairing of formats or sample counts raises its error here, at one
    // pixel's cost, while the caller can still choose another way.
    resolveIntoWindow();
    if (glGetError() != GL_NO_ERROR) return "it refuses to resolve a multisampled framebuffer into the window";
    return "";
}

}  // namespace

const char* frameTargetMissing(bool es, int version, const std::string& extensions) {
    std::unordered_set<std::string> offered;
    std::istringstream names(extensions);
    for (std::string name; names >> name;) offered.insert(name);
    if (es && version < 30) return "multisampled framebuffers with blits (OpenGL ES 3.0)";
    if (!es && version < 30 && !offered.count("GL_ARB_framebuffer_object"))
        return "multisampled framebuffers with blits (OpenGL 3.0)";
    if (!es && version < 43 && !offered.count("GL_ARB_framebuffer_no_attachments"))
        return "framebuffer parameters (OpenGL 4.3)";
    if (!offered.count("GL_MESA_framebuffer_flip_y"))
        return "framebuffers laid out like the window (GL_MESA_framebuffer_flip_y)";
    return nullptr;
}

bool frameTargetFitsBudget(int samples, int width, int height) {
    return kFrameTargetBytesPerSample * samples * width * height <= kFrameTargetBudgetBytes;
}

bool createFrameTarget(int samples, int width, int height, std::string& reason) {
    const bool es = contextIsOpenGlEs();
    if (const char* missing = frameTargetMissing(es, versionNumber(), extensionString())) {
        reason = std::string("the driver offers no ") + missing;
        return false;
    }
    if (!fetchEntryPoints(target.gl, es)) {
        reason = "not all multisampled framebuffer functions could be fetched";
        target = FrameTarget{};
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (samples > maxSamples) {
        reason = "the driver's framebuffers take at most " + std::to_string(maxSamples) + " samples";
        target = FrameTarget{};
        return false;
    }
    target.samples = samples;
    target.width = std::max(width, 1);
    target.height = std::max(height, 1);
    target.colourFormat = windowColourFormat();
    reason = makeTarget();
    if (reason.empty()) return true;
    releaseFrameTarget();
    return false;
}

void resizeFrameTarget(int width, int height) {
    if (!target.framebuffer) return;
    target.width = std::max(width, 1);
    target.height = std::max(height, 1);
}

void completeFrameTarget() {
    if (target.framebuffer) storeAtDrawableSize();
}

// Deletes before the reset, because the reset also clears the function pointers. Names of 0 are
// skipped, so a second call or one without a target does nothing, and a half-made target is
// cleaned up as well.
void releaseFrameTarget() {
    if (target.framebuffer) target.gl.deleteFramebuffers(1, &target.framebuffer);
    if (target.colour) target.gl.deleteRenderbuffers(1, &target.colour);
    if (target.depth) target.gl.deleteRenderbuffers(1, &target.depth);
    target = FrameTarget{};
}

void brvBeginFrame(bool multisampled) {
    if (!target.framebuffer) return;
    if (multisampled) storeAtDrawableSize();
    target.frameFramebuffer = multisampled && storedAtDrawableSize() ? target.framebuffer : 0;
    dlFlush();
    target.gl.bindFramebuffer(GL_FRAMEBUFFER, target.frameFramebuffer);
    dlSetWindowFramebuffer(target.frameFramebuffer);
}

void brvEndFrame() {
    dlFlush();
    dlSetWindowFramebuffer(0);
    if (target.frameFramebuffer) {
        resolveIntoWindow();
        target.frameFramebuffer = 0;
    }
    blackenBars();
}

// Also 0 during a frame that draws straight into the window, so 0 does not show that no frame is
// open.
unsigned brvFrameFramebuffer() { return target.frameFramebuffer; }

}  // namespace KORVANE_BRENVALIS
