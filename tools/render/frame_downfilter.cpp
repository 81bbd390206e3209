#include "tools/render/frame_downfilter.h"

#include <SDL2/SDL_opengl.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "draw/draw_layer.h"
#include "gpu/gl_entry_points.h"

namespace {

// The quad is given in clip space, so no matrix is asked for.
const char* const kVertexShader = "void main() { gl_Position = dl_Vertex; }\n";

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
    "                sum += texture(picture, vec2(texel.x * texelWidth, texel.y * texelHeight));\n"
    "            }\n"
    "        }\n"
    "    }\n"
    "    dl_FragColor = sum / (factor * factor);\n"
    "}\n";

unsigned makeTexture(int width, int height) {
    unsigned texture = 0;
    glext::glGenTextures(1, &texture);
    glext::glBindTexture(GL_TEXTURE_2D, texture);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glext::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}

// The switches the filter turns off, with what the frame left them at.
constexpr DlCapability kSwitchesOff[] = {DL_BLEND, DL_DEPTH_TEST, DL_SCISSOR_TEST, DL_CULL_FACE};

}  // namespace

// Made behind the drawing layer's back: it draws what it holds first and
// takes nothing it knew for granted afterwards.
FrameDownfilter::FrameDownfilter(int factor, int width, int height) : factor(factor), width(width), height(height) {
    dlFlush();
    GLint previousTexture = 0;
    glext::glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    drawnPicture = makeTexture(width * factor, height * factor);
    filteredPicture = makeTexture(width, height);
    glext::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glext::glGenFramebuffers(1, &framebuffer);
    glext::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glext::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, filteredPicture, 0);
    const GLenum status = glext::glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("supersampling: the driver cannot draw into a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " texture (framebuffer status " + std::to_string(status) +
                                 ")");
    boxFilter.create("supersampling's box filter", kBoxFilterShader, kVertexShader);
    boxFilter.setUniform1i("picture", 0);
    boxFilter.setUniform1f("factor", static_cast<float>(factor));
    boxFilter.setUniform1f("texelWidth", 1.0f / static_cast<float>(width * factor));
    boxFilter.setUniform1f("texelHeight", 1.0f / static_cast<float>(height * factor));
    ShaderProgram::unuse();
}

FrameDownfilter::~FrameDownfilter() {
    boxFilter.release();
    dlFlush();
    glext::glDeleteFramebuffers(1, &framebuffer);
    glext::glDeleteTextures(1, &filteredPicture);
    glext::glDeleteTextures(1, &drawnPicture);
}

// Every frame ends with no program of ours active, and so does the filter.
void FrameDownfilter::filter() {
    dlFlush();
    GLint previousUnit = GL_TEXTURE0, previousTexture = 0, previousViewport[4] = {};
    glext::glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    glext::glGetIntegerv(GL_VIEWPORT, previousViewport);
    bool wasOn[std::size(kSwitchesOff)];
    for (size_t i = 0; i < std::size(kSwitchesOff); ++i) wasOn[i] = dlIsEnabled(kSwitchesOff[i]);

    dlActiveTexture(0);
    glext::glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    dlBindTexture(GL_TEXTURE_2D, drawnPicture);
    // The whole frame, the picture and any bars around it.
    dlCopyTexSubImage2D(0, 0, width * factor, height * factor);

    dlBindFramebuffer(framebuffer);
    dlViewport(0, 0, width, height);
    for (DlCapability capability : kSwitchesOff) dlDisable(capability);
    dlColorMask(true, true, true, true);
    boxFilter.use();
    dlBegin(DL_QUADS);
        dlVertex2f(-1.0f, -1.0f);
        dlVertex2f(1.0f, -1.0f);
        dlVertex2f(1.0f, 1.0f);
        dlVertex2f(-1.0f, 1.0f);
    dlEnd();
    ShaderProgram::unuse();
    dlBindFramebuffer(0);

    for (size_t i = 0; i < std::size(kSwitchesOff); ++i)
        wasOn[i] ? dlEnable(kSwitchesOff[i]) : dlDisable(kSwitchesOff[i]);
    dlViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    dlBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    dlActiveTexture(previousUnit - GL_TEXTURE0);
    dlFlush();
}

void FrameDownfilter::bindForReading() { dlBindFramebuffer(framebuffer); }

void FrameDownfilter::unbindForReading() { dlBindFramebuffer(0); }
