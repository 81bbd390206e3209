// frame_pacer.h: frames at the display's rate where vertical sync was refused.
//
// What it is for: a driver that refuses a swap interval (Xvfb, some remote
// displays) would let the show draw frames back to back as fast as the CPU
// allows. The window then sleeps after each swap until one refresh period has
// passed since the last frame's deadline.
//
// Call order: set `periodMs` once (0 leaves pacing off), then after every
// swap ask framePacingDelayMs with the present time and sleep that long.
//
// What it does not do: it never catches up: a late frame starts the count
// afresh instead of shortening the next ones. Pure logic: the caller passes
// the time in and does the sleeping.
#pragma once

namespace KORVANE_BRENVALIS {

struct FramePacer {
    double periodMs = 0.0;
    double deadlineMs = 0.0;
};

// How long to wait after a frame finished at `nowMs`; moves the deadline on.
double framePacingDelayMs(FramePacer& pacer, double nowMs);

}  // namespace KORVANE_BRENVALIS
