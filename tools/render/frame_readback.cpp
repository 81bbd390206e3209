/*
 * Reads drawn frames back through a ring of kDepth slots, which are pixel buffers, or plain memory
 * if any buffer call cannot be fetched. start() fills the slot at next and moves on;
 * collectOldest() finds its slot from next and waiting, so frames come out in the order they went
 * in. The table gl is shared by every instance and refilled by each constructor.
 */
#include "tools/render/frame_readback.h"

#include <SDL2/SDL_opengl.h>

#include <cstring>
#include <stdexcept>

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
    PFNGLMAPBUFFERRANGEPROC mapBufferRange = nullptr;
    PFNGLUNMAPBUFFERPROC unmapBuffer = nullptr;
};

PixelBufferCalls gl;

template <typename Call>
Call fetch(const char* name) {
    return reinterpret_cast<Call>(brvGetProcAddress(name));
}

// OpenGL 3.3 and OpenGL ES 3.0, which the start-up made sure of, have them;
// a driver that cannot hand one out still gets its frames, read at once.
bool fetchPixelBufferCalls() {
    gl.genBuffers = fetch<PFNGLGENBUFFERSPROC>("glGenBuffers");
    gl.deleteBuffers = fetch<PFNGLDELETEBUFFERSPROC>("glDeleteBuffers");
    gl.bindBuffer = fetch<PFNGLBINDBUFFERPROC>("glBindBuffer");
    gl.bufferData = fetch<PFNGLBUFFERDATAPROC>("glBufferData");
    gl.mapBufferRange = fetch<PFNGLMAPBUFFERRANGEPROC>("glMapBufferRange");
    gl.unmapBuffer = fetch<PFNGLUNMAPBUFFERPROC>("glUnmapBuffer");
    return gl.genBuffers && gl.deleteBuffers && gl.bindBuffer && gl.bufferData && gl.mapBufferRange &&
           gl.unmapBuffer;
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
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        // The inner vectors stay empty here; they are sized only so that depth() gives 3 in both
        // modes.
        slots.resize(kDepth);
    } else {
        slots.assign(kDepth, std::vector<unsigned char>(bytes));
    }
}

FrameReadback::~FrameReadback() {
    if (!buffers.empty()) gl.deleteBuffers(static_cast<int>(buffers.size()), buffers.data());
}

// Needs pending() below depth(): a fourth start() with none collected would write over the oldest
// frame.
void FrameReadback::start() {
    if (buffers.empty()) {
        readFrame(slots[next].data());
    } else {
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffers[next]);
        readFrame(nullptr);  // into the bound buffer
        // While a pack buffer is bound, glReadPixels takes its pointer as an offset into it, so
        // later reads into memory need it unbound.
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    next = (next + 1) % depth();
    ++waiting;
}

void FrameReadback::collectOldest(unsigned char* pixels) {
    // Adding depth() keeps the remainder from going negative: with next 1 and waiting 2, (1 - 2 +
    // 3) % 3 gives slot 2. At least one frame must be pending.
    const int oldest = (next - waiting + depth()) % depth();
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    --waiting;
    if (buffers.empty()) {
        std::memcpy(pixels, slots[oldest].data(), bytes);
        return;
    }
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffers[oldest]);
    // Mapping waits if the GPU is still writing this buffer.
    const void* mapped =
        gl.mapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (mapped) std::memcpy(pixels, mapped, bytes);
    gl.unmapBuffer(GL_PIXEL_PACK_BUFFER);
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Thrown only after unbinding; the frame already counts as collected.
    if (!mapped) throw std::runtime_error("the driver could not hand back a frame (glMapBufferRange failed)");
}
