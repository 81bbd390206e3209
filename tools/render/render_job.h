// render_job.h: what the offline renderer's jobs share.
//
// Every job plays the show from its start-up (host/show_lifecycle.h) on the
// offscreen driver with a manual clock, one frame per step, and calls
// checkForStop() once per frame: a SIGINT or SIGTERM then unwinds the job as
// JobStopped, whose destructors remove whatever it had begun to write.
#pragma once

#include <cstdint>

#include "tools/render/render_options.h"

struct JobStopped {
    int signal;
};

void checkForStop();
// The picture's size and supersampling for every frame after the show's
// start-up; endFramePictures before the show shuts down.
void beginFramePictures(const RenderOptions& options);
void endFramePictures();
// Sets the clock to the frame's show time and draws it (and filters it down
// when supersampling); nothing is presented.
void drawFrameAt(double showMs);
// Reads the frame drawn last back as RGBA, rows bottom-up, into `pixels`
// (the options' width x height), or into the bound pixel buffer when null.
void readFrame(unsigned char* pixels);

void renderStill(const RenderOptions& options);
void renderCapture(const RenderOptions& options);
