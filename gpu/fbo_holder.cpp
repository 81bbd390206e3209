#include "gpu/fbo_holder.h"

#include <cstdio>
#include <string>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "gpu/capability_checks.h"
#include "gpu/driver_access.h"
#include "gpu/gl_entry_points.h"

using namespace KORVANE_BRENVALIS;

FBOHolder fboHolder;

namespace {

// Not GL_CLAMP: with linear filtering that blends the black border colour into
// every texel at the edge, and the blur taps reach past the edge, so the glow
// would darken towards the window's edges.
constexpr GLint kRenderTextureWrap = GL_CLAMP_TO_EDGE;
constexpr int kDepthSize = 1024;

// The depth formats tried, in order, each with the one upload type OpenGL ES
// 3.0 takes for it. The deepest is the float format, as ES has no 32-bit
// integer depth.
struct DepthFormat {
    GLenum internalFormat;
    GLenum type;
};
constexpr DepthFormat kDepthFormats[] = {
    {GL_DEPTH_COMPONENT16, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT24, GL_UNSIGNED_INT},
    {GL_DEPTH_COMPONENT32F, GL_FLOAT},
};

// Statuses of the framebuffer-object extension that OpenGL ES 3.0 has no
// name for; a desktop driver may still report them.
constexpr GLenum kIncompleteDimensions = 0x8CD9;
constexpr GLenum kIncompleteFormats = 0x8CDA;
constexpr GLenum kIncompleteDrawBuffer = 0x8CDB;
constexpr GLenum kIncompleteReadBuffer = 0x8CDC;

void setLinearClampedToEdge() {
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The box's text holds the label in full, however long it is.
std::string unsupportedFramebufferText(const char* label) {
    // The first call writes nothing and returns the length without the terminator, hence the extra
    // 1 in the buffer. A 13-character label such as "init depthCol" replaces the two characters of
    // %s, so the text is 11 longer than the format.
    const int length = std::snprintf(nullptr, 0, framebuffer_messages::kFramebufferUnsupportedFormat, label);
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), framebuffer_messages::kFramebufferUnsupportedFormat, label);
    return text.data();
}

const char* incompleteStatusLine(GLenum status) {
    switch (status) {
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT - Framebuffer incomplete,incomplete attachment\n";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT - Framebuffer incomplete,missing "
                   "attachment\n";
        case kIncompleteDimensions:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT - Framebuffer incomplete,attached images must have "
                   "same dimensions\n";
        case kIncompleteFormats:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT - Framebuffer incomplete,attached images must have "
                   "same format\n";
        case kIncompleteDrawBuffer:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT - Framebuffer incomplete,missing draw buffer\n";
        case kIncompleteReadBuffer:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT - Framebuffer incomplete,missing read buffer\n";
        default:
            return nullptr;
    }
}

}  // namespace

void requireUsableWindowFramebuffer(GLenum status) {
    if (status == GL_FRAMEBUFFER_COMPLETE) return;
    if (status == GL_FRAMEBUFFER_UNSUPPORTED)
        failWithMessage(framebuffer_messages::kWindowFramebufferUnsupported, framebuffer_messages::kCaption,
                        kGpuFailureStatus);
    failSilently(kGpuFailureStatus);
}

// The calls below change bindings behind the drawing layer's back: it draws
// what it holds first and takes nothing it knew for granted afterwards.
void FBOHolder::init() {
    initialised = true;
    checkDriverBeforeRenderTargets();
    dlFlush();
    glext::glGenFramebuffers(1, &fbo1024);
    glext::glGenFramebuffers(1, &fbo512);
    glext::glGenFramebuffers(1, &fbo256);
    glext::glGenFramebuffers(1, &fbo128);
    glext::glGenRenderbuffers(1, &depthBuffer1024);
    glext::glGenRenderbuffers(1, &depthBuffer512);
    glext::glGenRenderbuffers(1, &depthBuffer256);
    glext::glGenRenderbuffers(1, &depthBuffer128);
    glext::glGenFramebuffers(1, &depthFbo);
    createDepthTarget();
    allocateDepthBuffers();
    requireUsableWindowFramebuffer(glext::glCheckFramebufferStatus(GL_FRAMEBUFFER));
    createColourTextures();
    glext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    checkDriverForShaders();
}

void FBOHolder::createDepthTarget() {
    glext::glGenTextures(1, &depthColourTexture);
    glext::glBindTexture(GL_TEXTURE_2D, depthColourTexture);
        setLinearClampedToEdge();
        glext::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDepthSize, kDepthSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glext::glBindTexture(GL_TEXTURE_2D, 0);
    reportFramebufferStatus("init depthCol");

    glext::glBindFramebuffer(GL_FRAMEBUFFER, depthFbo);
    glext::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, depthColourTexture, 0);
    reportFramebufferStatus("init depth FBO - attach color");
    probeDepthTexture();
    reportFramebufferStatus("init depth FBO - attach depth");
    glext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Keeps the first depth format with which depthFbo is complete.
void FBOHolder::probeDepthTexture() {
    for (int index = 0; index < 3; ++index) {
        const DepthFormat format = kDepthFormats[index];
        glext::glGenTextures(1, &depthTexture);
        glext::glBindTexture(GL_TEXTURE_2D, depthTexture);
            setLinearClampedToEdge();
            glext::glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, kDepthSize, kDepthSize, 0, GL_DEPTH_COMPONENT,
                         format.type, nullptr);
        glext::glBindTexture(GL_TEXTURE_2D, 0);
        glext::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
        if (glext::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            brvMsg("Debug: Using depth t=%d  (%d) texture\n", index, static_cast<int>(format.internalFormat));
            glext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        glext::glDeleteTextures(1, &depthTexture);
        depthTexture = 0;
    }
    brvMsg("\nFAILED: to find suitable depth texture \n");
    driverAccess().showMessage(framebuffer_messages::kDepthTextureMissing, framebuffer_messages::kCaption);
    reportFramebufferStatus("init depthTex");
}

void FBOHolder::allocateDepthBuffers() {
    const unsigned buffers[] = {depthBuffer1024, depthBuffer512, depthBuffer256, depthBuffer128};
    int size = 1024;
    for (unsigned buffer : buffers) {
        glext::glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glext::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        size /= 2;
    }
}

void FBOHolder::createColourTextures() {
    createRenderTexture(&texture1024a, 1024, 1024);
    createRenderTexture(&texture1024b, 1024, 1024);
    createRenderTexture(&texture512a, 512, 512);
    createRenderTexture(&texture512b, 512, 512);
    createRenderTexture(&texture256a, 256, 256);
    createRenderTexture(&texture256b, 256, 256);
    createRenderTexture(&texture128a, 128, 128);
    createRenderTexture(&texture128b, 128, 128);
    createRenderTexture(&spareTexture1024, 1024, 1024);
}

void FBOHolder::deinit() {
    if (!initialised) return;
    // The entry points are missing when the checks stopped the set-up early.
    if (!glext::glDeleteTextures) {
        *this = FBOHolder();
        return;
    }
    dlFlush();
    const GLuint textures[] = {texture1024a, texture1024b, texture512a,  texture512b,     texture256a,
                               texture256b,  texture128a,  texture128b, spareTexture1024};
    glext::glDeleteTextures(9, textures);
    const GLuint framebuffers[] = {fbo1024, fbo512, fbo256, fbo128};
    glext::glDeleteFramebuffers(4, framebuffers);
    const GLuint renderbuffers[] = {depthBuffer1024, depthBuffer512, depthBuffer256, depthBuffer128};
    glext::glDeleteRenderbuffers(4, renderbuffers);
    glext::glDeleteFramebuffers(1, &depthFbo);
    glext::glDeleteTextures(1, &depthColourTexture);
    glext::glDeleteTextures(1, &depthTexture);
    // Cleared so a second deinit touches nothing and a later init builds afresh.
    *this = FBOHolder();
}

// The binding and the viewport go through the drawing layer, which draws
// what it holds for the last target before either changes. While the layer
// discards nothing lands in the target, and every drawn frame attaches its
// own picture before it draws, so the driver is not asked to attach.
void FBOHolder::bindTarget(unsigned fbo, unsigned depthBuffer, int size, unsigned texture, const char* label) {
    dlBindFramebuffer(fbo);
    dlFlush();
    if (!dlIsDiscarding()) {
        glext::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glext::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        reportFramebufferStatus(label);
    }
    dlViewport(0, 0, size, size);
}

void FBOHolder::bindTextureFBO1024(unsigned texture) {
    bindTarget(fbo1024, depthBuffer1024, 1024, texture, "bindTextureFBO1024");
}
void FBOHolder::bindTextureFBO512(unsigned texture) {
    bindTarget(fbo512, depthBuffer512, 512, texture, "bindTextureFBO512");
}
void FBOHolder::bindTextureFBO256(unsigned texture) {
    bindTarget(fbo256, depthBuffer256, 256, texture, "bindTextureFBO256");
}
void FBOHolder::bindTextureFBO128(unsigned texture) {
    bindTarget(fbo128, depthBuffer128, 128, texture, "bindTextureFBO128");
}

// The layer's framebuffer 0 is the frame's own: the window, or the engine's
// multisampled target while a frame draws into it.
void FBOHolder::unbindFBO() {
    dlBindFramebuffer(0);
    brvResetViewport();
}

bool FBOHolder::reportFramebufferStatus(const char* label) {
    return reportStatus(label, glext::glCheckFramebufferStatus(GL_FRAMEBUFFER));
}

bool FBOHolder::reportStatus(const char* label, GLenum status) {
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    if (const char* line = incompleteStatusLine(status)) {
        brvMsg(line, label);
        return false;
    }
    if (status == GL_FRAMEBUFFER_UNSUPPORTED) {
        brvMsg("%s: GL_FRAMEBUFFER_UNSUPPORTED_EXT - Framebuffer not supported\n", label);
        failWithMessage(unsupportedFramebufferText(label).c_str(), framebuffer_messages::kCaption,
                        kGpuFailureStatus);
    }
    brvMsg("%s: UNRESOLVED FRAMEBUFFER ERROR - Check ext loading\n", label);
    return true;
}

void FBOHolder::createRenderTexture(unsigned* out, int width, int height) {
    dlFlush();
    glext::glGenTextures(1, out);
    glext::glBindTexture(GL_TEXTURE_2D, *out);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kRenderTextureWrap);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kRenderTextureWrap);
    glext::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}
