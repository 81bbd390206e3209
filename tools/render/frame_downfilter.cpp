/*
 * Shrinks each drawn frame by copying the window into a texture `factor` times the output size,
 * then drawing one quad into a framebuffer whose shader averages the copy block by block. The
 * constructor builds both textures, the framebuffer and the program, and sets the uniforms once,
 * so the sizes are fixed for the object's life. The framebuffer keeps the result of the latest
 * filter(), which is what a read after bindForReading() gets.
 */
#include "tools/render/frame_downfilter.h"

#include <SDL2/SDL_opengl.h>

#include <stdexcept>

#include "gpu/gl_entry_points.h"

using namespace glext;

namespace {

// Passes positions through untransformed, so the scenes' matrices have no effect and filter()'s
// corners at -1 and 1 are already the edges of the viewport.
const char* const kVertexShader = "void main() { gl_Position = gl_Vertex; }\n";

// Output pixel (i, j) averages the drawn texels (factor*i + a, factor*j + b)
// for a, b in 0 .. factor-1, each read at its centre, so no texel is blended
// with a neighbour outside the block.
const char* const kBoxFilterShader =
    "uniform sampler2D picture;\n"
    "uniform float factor;\n"
    "uniform float texelWidth;\n"
    "uniform float texelHeight;\n"
    "void main() {\n"
    "    vec2 first = (gl_FragCoord.xy - 0.5) * factor + 0.5;\n"
    "    vec4 sum = vec4(0.0);\n"
    "    for (int y = 0; y < 4; ++y) {\n"
    "        for (int x = 0; x < 4; ++x) {\n"
    "            if (float(x) < factor && float(y) < factor) {\n"
    "                vec2 texel = first + vec2(float(x), float(y));\n"
    "                sum += texture2D(picture, vec2(texel.x * texelWidth, texel.y * texelHeight));\n"
    "            }\n"
    "        }\n"
    "    }\n"
    "    gl_FragColor = sum / (factor * factor);\n"
    "}\n";

// Leaves the new texture bound, so the caller restores the binding. GL_NEAREST keeps texels
// unmixed and needs no mipmaps; the default minifying filter would, and the texture would count as
// incomplete. The null pointer reserves storage without filling it.
unsigned makeTexture(int width, int height) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}

}  // namespace

FrameDownfilter::FrameDownfilter(int factor, int width, int height) : factor(factor), width(width), height(height) {
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    drawnPicture = makeTexture(width * factor, height * factor);
    filteredPicture = makeTexture(width, height);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glGenFramebuffersEXT(1, &framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, filteredPicture, 0);
    const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    // Unbound before the status is judged, so the window is the target again even when the
    // constructor throws.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT)
        throw std::runtime_error("supersampling: the driver cannot draw into a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " texture (framebuffer status " + std::to_string(status) +
                                 ")");
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    boxFilter.create("supersampling's box filter", kBoxFilterShader, kVertexShader);
    boxFilter.setUniform1i("picture", 0);
    // The shader's loops stop at 4, so `factor` must lie in 1 to 4: a larger one would skip texels
    // yet still divide by its square.
    boxFilter.setUniform1f("factor", static_cast<float>(factor));
    // Turns texel positions into texture coordinates. With factor 2 and width 100, output pixel 5
    // has its centre at 5.5, so the first texel is read at (5.5 - 0.5) * 2 + 0.5 = 10.5 and the
    // second at 11.5, each times 1/200.
    boxFilter.setUniform1f("texelWidth", 1.0f / static_cast<float>(width * factor));
    boxFilter.setUniform1f("texelHeight", 1.0f / static_cast<float>(height * factor));
    glUseProgramObjectARB(static_cast<GLhandleARB>(previousProgram));
}

FrameDownfilter::~FrameDownfilter() {
    boxFilter.release();
    glDeleteFramebuffersEXT(1, &framebuffer);
    glDeleteTextures(1, &filteredPicture);
    glDeleteTextures(1, &drawnPicture);
}

void FrameDownfilter::filter() {
    GLint previousProgram = 0, previousUnit = GL_TEXTURE0_ARB;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &previousUnit);
    // Selected before the attributes are pushed, so the pop returns to unit 0 and the caller's
    // unit has to be put back separately at the end.
    glext::glActiveTextureARB(GL_TEXTURE0_ARB);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // The copy reads whichever framebuffer is bound, so the window's must be bound on entry; that
    // is why unbindForReading() has to come before the next frame.
    glBindTexture(GL_TEXTURE_2D, drawnPicture);
    // The whole frame, the picture and any bars around it.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width * factor, height * factor);

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glViewport(0, 0, width, height);
    // State left by a scene could reject or alter the quad's fragments. With all of this off, the
    // quad overwrites every output pixel, so the framebuffer needs no clearing between frames.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    boxFilter.use();
    glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
    glEnd();
    // The attribute stack holds neither the current program nor the framebuffer binding, so both
    // are restored by hand.
    glUseProgramObjectARB(static_cast<GLhandleARB>(previousProgram));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glPopAttrib();
    glext::glActiveTextureARB(static_cast<GLenum>(previousUnit));
}

void FrameDownfilter::bindForReading() { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer); }

void FrameDownfilter::unbindForReading() { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0); }
