// render_job.h: what the offline renderer's jobs share.
//
// Every job plays the show from its start-up (host/show_lifecycle.h) on the
// offscreen driver with a manual clock, one frame per step, and calls
// checkForStop() once per frame: a SIGINT or SIGTERM then unwinds the job as
// JobStopped, whose destructors remove whatever it had begun to write.
//
// The scenes keep state from frame to frame (drifting scenery, particles, the
// one random stream), so a frame is the whole show's frame only when every
// frame before it was played at the same rate. replayShowUntil steps the show
// from 0 up to a job's first frame without drawing (host/show_frame.h).
#pragma once

#include <cstdint>

#include "tools/render/render_options.h"

struct JobStopped {
    int signal;
};

// Starts the show as every capture does: offscreen, logging off, the drawn
// size (supersampled), the samples and the picture's shape, the clock at 0.
void startOffscreenShow(const RenderOptions& options);
void checkForStop();
// The picture's size and supersampling for every frame after the show's
// start-up; endFramePictures before the show shuts down.
void beginFramePictures(const RenderOptions& options);
void endFramePictures();
// Steps every frame of the show at `fps` from 0 up to, not including, `untilSeconds`.
void replayShowUntil(double untilSeconds, int fps);
// Sets the clock to the frame's show time and draws it (and filters it down
// when supersampling); nothing is presented.
void drawFrameAt(double showMs);
// Reads the whole frame drawn last (the picture and any bars around it) back
// as RGBA, rows bottom-up, into `pixels` (the options' width x height), or
// into the bound pixel buffer when null.
void readFrame(unsigned char* pixels);

void renderStill(const RenderOptions& options);
void renderCapture(const RenderOptions& options);
