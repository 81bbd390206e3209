/*
 * Reads frames back through a ring of slots: start() fills slot `next`, and collectOldest() copies
 * out the one that has waited longest. With pixel buffers the transfer can run on while the next
 * frame is drawn; without them the pixels go straight into plain memory. An empty `buffers` marks
 * the second way throughout. The caller must collect before starting more reads than there are
 * slots, or a waiting frame is overwritten.
 */
#include "tools/render/frame_readback.h"

#include <SDL2/SDL_opengl.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/brenvalis.h"
#include "tools/render/render_job.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kDepth = 3;

struct PixelBufferCalls {
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLMAPBUFFERPROC mapBuffer = nullptr;
    PFNGLUNMAPBUFFERPROC unmapBuffer = nullptr;
};

// Filled by the constructor through fetchPixelBufferCalls() and shared by every FrameReadback.
PixelBufferCalls gl;

bool hasExtension(const char* name) {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) return false;
    // The added spaces make the search match whole names only, not the beginning of a longer
    // extension name.
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

bool driverHasPixelBuffers() {
    int major = 0, minor = 0;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Pixel buffers are core from OpenGL 2.1: "2.1" passes here, while "1.5" goes on to the
    // extension check.
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 2 || (major == 2 && minor >= 1)))
        return true;
    return hasExtension("GL_ARB_pixel_buffer_object");
}

// The ARB names are the same calls under the extension's names.
template <typename Call>
Call fetch(const char* core, const char* arb) {
    void* address = brvGetProcAddress(core);
    if (!address) address = brvGetProcAddress(arb);
    return reinterpret_cast<Call>(address);
}

bool fetchPixelBufferCalls() {
    // Asked first because finding the calls proves too little: OpenGL 1.5 has the same buffer
    // calls for vertex data without the pixel targets.
    if (!driverHasPixelBuffers()) return false;
    gl.genBuffers = fetch<PFNGLGENBUFFERSPROC>("glGenBuffers", "glGenBuffersARB");
    gl.deleteBuffers = fetch<PFNGLDELETEBUFFERSPROC>("glDeleteBuffers", "glDeleteBuffersARB");
    gl.bindBuffer = fetch<PFNGLBINDBUFFERPROC>("glBindBuffer", "glBindBufferARB");
    gl.bufferData = fetch<PFNGLBUFFERDATAPROC>("glBufferData", "glBufferDataARB");
    gl.mapBuffer = fetch<PFNGLMAPBUFFERPROC>("glMapBuffer", "glMapBufferARB");
    gl.unmapBuffer = fetch<PFNGLUNMAPBUFFERPROC>("glUnmapBuffer", "glUnmapBufferARB");
    return gl.genBuffers && gl.deleteBuffers && gl.bindBuffer && gl.bufferData && gl.mapBuffer && gl.unmapBuffer;
}

}  // namespace

FrameReadback::FrameReadback(int width, int height) : width(width), height(height) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (fetchPixelBufferCalls()) {
        buffers.resize(kDepth);
        gl.genBuffers(kDepth, buffers.data());
        for (unsigned buffer : buffers) {
            gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
            gl.bufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        }
        // While a pack buffer is bound, glReadPixels takes its pointer as an offset into that
        // buffer, so leaving one bound would divert other reads.
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        // These vectors stay empty, since the pixels live in the driver's buffers.
        slots.resize(kDepth);
    } else {
        slots.assign(kDepth, std::vector<unsigned char>(bytes));
    }
}

FrameReadback::~FrameReadback() {
    if (!buffers.empty()) gl.deleteBuffers(static_cast<int>(buffers.size()), buffers.data());
}

void FrameReadback::start() {
    if (buffers.empty()) {
        readFrame(slots[next].data());
    } else {
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffers[next]);
        readFrame(nullptr);  // into the bound buffer
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    next = (next + 1) % depth();
    ++waiting;
}

void FrameReadback::collectOldest(unsigned char* pixels) {
    // Adding depth() keeps the remainder from going negative: with three slots, next 0 and two
    // waiting, (0 - 2 + 3) % 3 gives slot 1. At least one read must be waiting.
    const int oldest = (next - waiting + depth()) % depth();
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    --waiting;
    if (buffers.empty()) {
        std::memcpy(pixels, slots[oldest].data(), bytes);
        return;
    }
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffers[oldest]);
    // Mapping waits until the driver has finished writing this frame, so the copy sees all of it.
    const void* mapped = gl.mapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    if (mapped) std::memcpy(pixels, mapped, bytes);
    gl.unmapBuffer(GL_PIXEL_PACK_BUFFER);
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Thrown only after the buffer is unbound, so a failure does not leave it catching later
    // reads.
    if (!mapped) throw std::runtime_error("the driver could not hand back a frame (glMapBuffer failed)");
}
