/*
 * Builds the off-screen targets, switches drawing between them and the frame's framebuffer, and
 * turns framebuffer status codes into log lines or a fatal box. Set-up runs from the driver checks
 * through the depth target, the depth renderbuffers and the colour textures to the shader checks,
 * and that order matters because the first check fetches the entry points the rest call. Colour
 * textures are not tied to a framebuffer at set-up: bindTarget attaches the one it is given each
 * time. The GL names live in the holder's fields, where 0 means not made, and deinit relies on
 * that.
 */
#include "gpu/fbo_holder.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "gpu/capability_checks.h"
#include "gpu/driver_access.h"
#include "gpu/gl_entry_points.h"

using namespace KORVANE_BRENVALIS;
using namespace glext;

FBOHolder fboHolder;

namespace {

// Not GL_CLAMP: with linear filtering that blends the black border colour into
// every texel at the edge, and the blur taps reach past the edge, so the glow
// would darken towards the window's edges.
constexpr GLint kRenderTextureWrap = GL_CLAMP_TO_EDGE;
constexpr int kDepthSize = 1024;
// Tried in this order, so a driver that accepts 16 bits is never asked for 24 or 32.
// probeDepthTexture counts to 3 itself, so a change in the number of entries has to be made there
// too.
constexpr GLenum kDepthFormats[] = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT32};

// Acts on whichever 2D texture is bound. The minifying filter has to be set because GL's default
// expects mipmaps, and a texture with only level 0 would then count as incomplete.
void setLinearClampedToEdge() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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

// Each text is passed to brvMsg as its format with the label as the only argument, so it must hold
// exactly one %s. Null means the status is not one of the incomplete kinds, and reportStatus then
// sorts out the rest.
const char* incompleteStatusLine(GLenum status) {
    switch (status) {
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT - Framebuffer incomplete,incomplete attachment\n";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT - Framebuffer incomplete,missing "
                   "attachment\n";
        case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT - Framebuffer incomplete,attached images must have "
                   "same dimensions\n";
        case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT - Framebuffer incomplete,attached images must have "
                   "same format\n";
        case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT - Framebuffer incomplete,missing draw buffer\n";
        case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
            return "%s: GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT - Framebuffer incomplete,missing read buffer\n";
        default:
            return nullptr;
    }
}

}  // namespace

// failWithMessage does not return, so the silent exit is reached only by states that are neither
// complete nor unsupported.
void requireUsableWindowFramebuffer(GLenum status) {
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT) return;
    if (status == GL_FRAMEBUFFER_UNSUPPORTED_EXT)
        failWithMessage(framebuffer_messages::kWindowFramebufferUnsupported, framebuffer_messages::kCaption,
                        kGpuFailureStatus);
    failSilently(kGpuFailureStatus);
}

void FBOHolder::init() {
    // Set before anything can fail: if a check stops set-up halfway by unwinding, deinit still
    // releases what was made by then.
    initialised = true;
    checkDriverBeforeRenderTargets();
    glGenFramebuffersEXT(1, &fbo1024);
    glGenFramebuffersEXT(1, &fbo512);
    glGenFramebuffersEXT(1, &fbo256);
    glGenFramebuffersEXT(1, &fbo128);
    glGenRenderbuffersEXT(1, &depthBuffer1024);
    glGenRenderbuffersEXT(1, &depthBuffer512);
    glGenRenderbuffersEXT(1, &depthBuffer256);
    glGenRenderbuffersEXT(1, &depthBuffer128);
    glGenFramebuffersEXT(1, &depthFbo);
    createDepthTarget();
    allocateDepthBuffers();
    // createDepthTarget ends with framebuffer 0 bound and allocateDepthBuffers binds renderbuffers
    // only, so the status queried here is the window's. A framebuffer of our own left bound would
    // be judged instead.
    requireUsableWindowFramebuffer(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT));
    createColourTextures();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    checkDriverForShaders();
}

void FBOHolder::createDepthTarget() {
    glGenTextures(1, &depthColourTexture);
    glBindTexture(GL_TEXTURE_2D, depthColourTexture);
        setLinearClampedToEdge();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDepthSize, kDepthSize, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        // The environment mode belongs to the active texture unit, not to this texture, so it
        // stays in force after the unbind below.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    reportFramebufferStatus("init depthCol");

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, depthFbo);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, depthColourTexture, 0);
    reportFramebufferStatus("init depth FBO - attach color");
    probeDepthTexture();
    reportFramebufferStatus("init depth FBO - attach depth");
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

// Keeps the first depth format with which depthFbo is complete.
void FBOHolder::probeDepthTexture() {
    // Expects depthFbo to be bound with its colour texture attached, since completeness is judged
    // on both attachments together. Each round makes a new texture, attaches it and asks the
    // driver; the first complete result is kept.
    for (int index = 0; index < 3; ++index) {
        const GLenum format = kDepthFormats[index];
        glGenTextures(1, &depthTexture);
        glBindTexture(GL_TEXTURE_2D, depthTexture);
            setLinearClampedToEdge();
            glTexImage2D(GL_TEXTURE_2D, 0, format, kDepthSize, kDepthSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                         nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, depthTexture, 0);
        if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT) {
            brvMsg("Debug: Using depth t=%d  (%d) texture\n", index, static_cast<int>(format));
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            return;
        }
        // A rejected texture is freed before the next try, and the field goes back to 0 so that a
        // probe with no success leaves the documented "none" value.
        glDeleteTextures(1, &depthTexture);
        depthTexture = 0;
    }
    brvMsg("\nFAILED: to find suitable depth texture \n");
    // Only a warning: the hook is called directly instead of failWithMessage, so set-up carries on
    // without a depth texture once the box is closed.
    driverAccess().showMessage(framebuffer_messages::kDepthTextureMissing, framebuffer_messages::kCaption);
    reportFramebufferStatus("init depthTex");
}

void FBOHolder::allocateDepthBuffers() {
    // The order must run from largest to smallest, because the size is halved after each buffer:
    // 1024, 512, 256, 128. A depth buffer of another size than its colour texture could make the
    // framebuffer incomplete.
    const unsigned buffers[] = {depthBuffer1024, depthBuffer512, depthBuffer256, depthBuffer128};
    int size = 1024;
    for (unsigned buffer : buffers) {
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, buffer);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, size, size);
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
    const GLuint textures[] = {texture1024a, texture1024b, texture512a,  texture512b,     texture256a,
                               texture256b,  texture128a,  texture128b, spareTexture1024};
    // GL ignores names that are 0, so textures never reached by an interrupted init do no harm
    // here. The count must match the array above.
    glDeleteTextures(9, textures);
    // The framebuffer entry points are missing when the checks stopped the set-up early.
    if (glDeleteFramebuffersEXT && glDeleteRenderbuffersEXT) {
        const GLuint framebuffers[] = {fbo1024, fbo512, fbo256, fbo128};
        glDeleteFramebuffersEXT(4, framebuffers);
        const GLuint renderbuffers[] = {depthBuffer1024, depthBuffer512, depthBuffer256, depthBuffer128};
        glDeleteRenderbuffersEXT(4, renderbuffers);
        glDeleteFramebuffersEXT(1, &depthFbo);
    }
    glDeleteTextures(1, &depthColourTexture);
    glDeleteTextures(1, &depthTexture);
    // Cleared so a second deinit touches nothing and a later init builds afresh.
    *this = FBOHolder();
}

// Textures of one size share a framebuffer and a depth buffer, and nothing is cleared here, so
// depth values from an earlier pass are still there for the next one. The status is tested once
// both attachments are in place, as a test between them could see a mismatched pair.
void FBOHolder::bindTarget(unsigned fbo, unsigned depthBuffer, int size, unsigned texture, const char* label) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBuffer);
    reportFramebufferStatus(label);
    // The viewport is not part of the framebuffer binding, so it has to follow the target's size;
    // unbindFBO puts the engine's own back.
    glViewport(0, 0, size, size);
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

void FBOHolder::unbindFBO() {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, brvFrameFramebuffer());
    brvResetViewport();
}

bool FBOHolder::reportFramebufferStatus(const char* label) {
    return reportStatus(label, glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT));
}

// Returns false only for the incomplete kinds that have a text. An unsupported status does not
// return at all, and a status not recognised, such as the 0 GL gives when the query itself fails,
// is logged and returns true.
bool FBOHolder::reportStatus(const char* label, GLenum status) {
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT) return true;
    if (const char* line = incompleteStatusLine(status)) {
        brvMsg(line, label);
        return false;
    }
    if (status == GL_FRAMEBUFFER_UNSUPPORTED_EXT) {
        brvMsg("%s: GL_FRAMEBUFFER_UNSUPPORTED_EXT - Framebuffer not supported\n", label);
        failWithMessage(unsupportedFramebufferText(label).c_str(), framebuffer_messages::kCaption,
                        kGpuFailureStatus);
    }
    brvMsg("%s: UNRESOLVED FRAMEBUFFER ERROR - Check ext loading\n", label);
    return true;
}

void FBOHolder::createRenderTexture(unsigned* out, int width, int height) {
    glGenTextures(1, out);
    glBindTexture(GL_TEXTURE_2D, *out);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kRenderTextureWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kRenderTextureWrap);
    // The 4 is the old component-count form of the internal format and means RGBA. The null
    // pointer reserves storage without filling it, so the texels are undefined until something is
    // drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}
