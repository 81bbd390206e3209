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
// Sets the clock to the frame's show time and draws it; nothing is presented.
void drawFrameAt(double showMs);
// Reads the drawn frame back as RGBA, rows bottom-up, into `pixels`.
void readFrame(unsigned char* pixels, int width, int height);

void renderStill(const RenderOptions& options);
void renderCapture(const RenderOptions& options);
