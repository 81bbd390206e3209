// The render targets on a real (offscreen) context.
#include <SDL2/SDL.h>

#include <array>

#include "draw/draw_layer.h"
#include "gpu/gl_entry_points.h"
#include "gpu_test_context.h"

namespace {

// The cast is unchecked, so Function must be the pointer type that belongs to the named GL
// function. The lookup needs a current context, so call it only after the fixture has made one.
template <typename Function>
Function entryPoint(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

class RenderTargetsTest : public GpuContextTest {};

TEST_F(RenderTargetsTest, EveryTargetIsCompleteWithItsTexturesAndCoversItsSize) {
    initGpu(false);
    using Bind = void (FBOHolder::*)(unsigned);
    // One bind method, the edge length its viewport must take, and two textures to attach through
    // it in turn.
    struct Target {
        Bind bind;
        int size;
        unsigned textureA, textureB;
    };
    // Three textures go through the 1024 bind, so it has two rows, and texture1024a is repeated to
    // fill the second pair.
    const Target targets[] = {
        {&FBOHolder::bindTextureFBO1024, 1024, fboHolder.texture1024a, fboHolder.texture1024b},
        {&FBOHolder::bindTextureFBO1024, 1024, fboHolder.spareTexture1024, fboHolder.texture1024a},
        {&FBOHolder::bindTextureFBO512, 512, fboHolder.texture512a, fboHolder.texture512b},
        {&FBOHolder::bindTextureFBO256, 256, fboHolder.texture256a, fboHolder.texture256b},
        {&FBOHolder::bindTextureFBO128, 128, fboHolder.texture128a, fboHolder.texture128b},
    };
    // Taken before the first bind, as this is the viewport that each unbindFBO below has to bring
    // back.
    const std::array<GLint, 4> windowViewport = viewport();
    testing::internal::CaptureStderr();
    for (const Target& target : targets) {
        SCOPED_TRACE(target.size);
        for (unsigned texture : {target.textureA, target.textureB}) {
            (fboHolder.*target.bind)(texture);
            // The status is that of the framebuffer bound at this moment, so it has to be asked
            // between the bind and unbindFBO.
            EXPECT_EQ(glext::glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
            EXPECT_TRUE(fboHolder.reportFramebufferStatus("test"));
            dlClear(GL_COLOR_BUFFER_BIT);
            EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, target.size, target.size}));
            fboHolder.unbindFBO();
            EXPECT_EQ(viewport(), windowViewport);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a complete target logs nothing";
}

// The window is cleared to zero first and the target to orange after, so a red of 0 in the window
// shows that the second clear went to the texture alone.
TEST_F(RenderTargetsTest, DrawingIntoATargetFillsItsTextureNotTheWindow) {
    initGpu(false);
    dlClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    dlClear(GL_COLOR_BUFFER_BIT);
    fboHolder.bindTextureFBO512(fboHolder.texture512b);
        dlClearColor(1.0f, 0.5f, 0.0f, 1.0f);
        dlClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 512, 512}));
    fboHolder.unbindFBO();

    unsigned char window[4] = {};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, window);
    EXPECT_EQ(window[0], 0);
    // The texture read back through another target of its size.
    fboHolder.bindTextureFBO512(fboHolder.texture512b);
        std::vector<unsigned char> texels(512 * 512 * 4);
        glReadPixels(0, 0, 512, 512, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    fboHolder.unbindFBO();
    EXPECT_EQ(texels[0], 255);
    // A green of 0.5 is 127.5 out of 255 and may be stored as 127 or 128, hence the tolerance.
    EXPECT_NEAR(texels[1], 128, 1);
    // The alpha of the last texel, at index 262143 * 4 + 3 = 1048575: the clear reached the far
    // corner too.
    EXPECT_EQ(texels[(512 * 512 - 1) * 4 + 3], 255);
}

TEST_F(RenderTargetsTest, TheDepthProbeKeepsTheFirstFormatThatCompletesTheDepthFramebuffer) {
    // Capturing starts before initGpu because the probe writes its line during the set-up.
    testing::internal::CaptureStderr();
    initGpu(false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Debug: Using depth t=0  (33189) texture\n"), std::string::npos) << log;
    EXPECT_NE(fboHolder.depthTexture, 0u);
    // The framebuffer is bound with a direct call next, so whatever the layer still holds is drawn
    // first, into the binding it was meant for.
    dlFlush();
    glext::glBindFramebuffer(GL_FRAMEBUFFER, fboHolder.depthFbo);
    EXPECT_EQ(glext::glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RenderTargetsTest, DeinitWithoutInitTouchesNothing) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name. The texture comes into being at its first bind, and
    // without that glIsTexture would be false whatever deinit did.
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Two fields hold a live texture although nothing was initialised: deinit has to go by the
    // set-up, not by fields that are not zero.
    FBOHolder neverSetUp;
    neverSetUp.texture1024a = texture;
    neverSetUp.depthTexture = texture;
    testing::internal::CaptureStderr();
    neverSetUp.deinit();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(glIsTexture(texture));
    glDeleteTextures(1, &texture);
}

TEST_F(RenderTargetsTest, DeinitReleasesEveryTextureAndFramebuffer) {
    initGpu(false);
    // A copy keeps the names for the checks below, whatever deinit does to the fields.
    const FBOHolder made = fboHolder;
    fboHolder.deinit();
    for (unsigned texture : {made.texture1024a, made.texture128b, made.spareTexture1024, made.depthColourTexture,
                             made.depthTexture})
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    const auto isFramebuffer = entryPoint<PFNGLISFRAMEBUFFERPROC>("glIsFramebuffer");
    const auto isRenderbuffer = entryPoint<PFNGLISRENDERBUFFERPROC>("glIsRenderbuffer");
    for (unsigned framebuffer : {made.fbo1024, made.fbo128, made.depthFbo})
        EXPECT_FALSE(isFramebuffer(framebuffer)) << framebuffer;
    EXPECT_FALSE(isRenderbuffer(made.depthBuffer512));
}

}  // namespace
