// frame_downfilter.h: supersampling's last step, on the GPU.
//
// The show is drawn at `factor` times the wanted size; filter() takes the
// drawn picture from the window and averages every factor x factor block of
// its pixels into one pixel of a framebuffer of the wanted size (a box filter
// over each output pixel's own area: every drawn sample counts, equally).
// bindForReading() makes that framebuffer the one glReadPixels reads.
//
// Call order: FrameDownfilter(...) after the show's start-up (it needs the
// GPU set-up's entry points) -> per frame { draw, filter(),
// bindForReading(), read, unbindForReading() } -> destroy before the context
// goes.
//
// What it does not do: it leaves the drawn frame in the window as it was, and
// puts back the drawing layer's switches, viewport, texture unit and 2D
// texture it changes, so the scenes' next frame starts where it would have
// without it. It leaves every colour channel writable and no program of ours
// active, as every frame of the show ends.
#pragma once

#include "gpu/shader_program.h"

class FrameDownfilter {
public:
    FrameDownfilter(int factor, int width, int height);
    ~FrameDownfilter();
    FrameDownfilter(const FrameDownfilter&) = delete;
    FrameDownfilter& operator=(const FrameDownfilter&) = delete;

    void filter();
    void bindForReading();
    void unbindForReading();

private:
    int factor;
    int width;
    int height;
    unsigned drawnPicture = 0;  // the window's picture, copied
    unsigned filteredPicture = 0;
    unsigned framebuffer = 0;
    ShaderProgram boxFilter;
};
