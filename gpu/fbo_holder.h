// fbo_holder.h: the show's off-screen render targets.
//
// What it is for: four square framebuffers (1024, 512, 256, 128 texels a
// side) with 24-bit depth renderbuffers, two colour textures per size plus a
// spare 1024 one, and a framebuffer with a 1024 x 1024 depth texture for
// depth rendering. Draw into a texture with bindTextureFBO<size>(texture),
// then go back to the window with unbindFBO().
//
// Call order: init() once, after the engine uploaded its textures and before
// shaderHolder.init(); bind*/unbindFBO inside frames; deinit() once at
// shutdown, before shaderHolder.deinit().
//
// init() runs the driver's capability checks (gpu/capability_checks.h)
// around making the targets; a driver without what the show needs ends the
// process there, after a message box. A missing depth-texture format and
// incomplete framebuffers are only reported.
//
// What it does not do: the targets keep their sizes whatever the window's
// size; bindings are not tracked (each bind re-attaches); the projection is
// left alone, so a picture drawn for the window is squeezed into the square.
#pragma once

#include <SDL2/SDL_opengl.h>

class FBOHolder {
public:
    void init();
    void deinit();

    // `texture` must be a 2D colour texture of exactly the target's size.
    void bindTextureFBO1024(unsigned texture);
    void bindTextureFBO512(unsigned texture);
    void bindTextureFBO256(unsigned texture);
    void bindTextureFBO128(unsigned texture);
    // Back to the frame's framebuffer (the window, or the engine's
    // multisampled target: brvFrameFramebuffer) and the engine's viewport.
    void unbindFBO();

    // Tests the bound framebuffer and logs a problem under `label`; an
    // unsupported one ends the process. No caller needs to act on the result.
    bool reportFramebufferStatus(const char* label);
    // The same for a status already queried.
    static bool reportStatus(const char* label, GLenum status);

    // Makes one colour render texture; it stays bound to GL_TEXTURE_2D.
    static void createRenderTexture(unsigned* out, int width, int height);

    bool initialised = false;
    unsigned fbo1024 = 0, fbo512 = 0, fbo256 = 0, fbo128 = 0;
    unsigned depthBuffer1024 = 0, depthBuffer512 = 0, depthBuffer256 = 0, depthBuffer128 = 0;
    unsigned spareTexture1024 = 0;
    unsigned texture1024a = 0, texture1024b = 0;
    unsigned texture512a = 0, texture512b = 0;
    unsigned texture256a = 0, texture256b = 0;
    unsigned texture128a = 0, texture128b = 0;
    unsigned depthFbo = 0;
    unsigned depthColourTexture = 0;
    // 0 when no depth format made depthFbo complete.
    unsigned depthTexture = 0;

private:
    void createDepthTarget();
    void probeDepthTexture();
    void allocateDepthBuffers();
    void createColourTextures();
    void bindTarget(unsigned fbo, unsigned depthBuffer, int size, unsigned texture, const char* label);
};

// The process-wide render targets; constant-initialised, so deinit() is safe
// even when start-up never reached init().
extern FBOHolder fboHolder;

// The window's own framebuffer must be complete after the targets are made:
// an unsupported one ends the process after a box, any other state silently.
void requireUsableWindowFramebuffer(GLenum status);

namespace framebuffer_messages {
inline constexpr const char* kDepthTextureMissing =
    "Depth texture was not initialized!\n\nDepth related effects will not function properly.";
inline constexpr const char* kWindowFramebufferUnsupported =
    "GL_FRAMEBUFFER_UNSUPPORTED_EXT! \n\nYour GFX cards current drivers do not support\nFrameBufferObjects "
    "extension. Please, upgrade your graphics card drivers.";
inline constexpr const char* kFramebufferUnsupportedFormat =
    "GL_FRAMEBUFFER_UNSUPPORTED_EXT! \n\nYour GFX cards current drivers do not support FrameBufferObjects "
    "extension. \nPlease, upgrade your graphics card drivers.\nIf newest drivers won't help you need to use "
    "other graphics cards.\n\nDebug info: '%s'";
inline constexpr const char* kCaption = "ERROR";
}  // namespace framebuffer_messages
