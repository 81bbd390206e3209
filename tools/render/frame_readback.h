// frame_readback.h: frames read back from OpenGL without waiting for them.
//
// start() queues the read of the frame just drawn into a pixel buffer object
// and returns at once; the frame is copied out by collectOldest() a few
// frames later, by when the copy has long finished, so drawing never waits
// for the read. A driver that cannot hand out the pixel buffer calls gets
// its frames read at start(), and only the copy waits.
//
// Call order: FrameReadback(w, h) after the show's start-up -> per frame
// { draw, start(), while (pending() >= depth()) collectOldest(...) } ->
// collectOldest until pending() is 0 -> destroy before the context goes.
#pragma once

#include <vector>

class FrameReadback {
public:
    FrameReadback(int width, int height);
    ~FrameReadback();
    FrameReadback(const FrameReadback&) = delete;
    FrameReadback& operator=(const FrameReadback&) = delete;

    int depth() const { return static_cast<int>(slots.size()); }
    int pending() const { return waiting; }
    bool usesPixelBuffers() const { return !buffers.empty(); }

    void start();
    // RGBA, rows bottom-up, into pixels (width * height * 4 bytes).
    void collectOldest(unsigned char* pixels);

private:
    int width;
    int height;
    std::vector<unsigned> buffers;               // one pixel buffer per slot, or none
    std::vector<std::vector<unsigned char>> slots;  // the fallback's copies
    int next = 0;
    int waiting = 0;
};
