// frame_pacer.h: every shown frame paced to the display's refresh.
//
// What it is for: a show that swaps frames back to back spins a core flat out
// and draws frames nobody sees. chooseFramePacing decides once, when the
// window opens, how its frames are paced: vertical sync is always asked for,
// and where the driver refuses it (Xvfb, some remote displays) the pacer
// takes over: the window then sleeps after each swap until one refresh period
// has passed since the last frame's deadline.
//
// Call order: chooseFramePacing once, with a function that asks the driver
// for a swap interval; put the returned period into a FramePacer (0 leaves
// it off), then after every swap ask framePacingDelayMs with the present time
// and sleep that long.
//
// What it does not do: the pacer never catches up: a late frame starts the
// count afresh instead of shortening the next ones. Pure logic: the caller
// talks to the driver, passes the time in and does the sleeping. A window
// that shows nothing (SDL's offscreen driver) needs no pacing and does not
// ask for it.
#pragma once

#include <functional>

namespace KORVANE_BRENVALIS {

// How the frames of a window are paced: the swap interval the driver took
// (1 vertical sync, -1 its adaptive form, 0 none) and, where it took none,
// the pacer's period.
struct FramePacing {
    int swapInterval = 0;
    double pacerPeriodMs = 0.0;
};

// Asks for adaptive vertical sync first where `lateFramesAtOnce` (a frame
// that misses its refresh is shown at once, torn, instead of a whole period
// later), then for strict vertical sync; where the driver takes neither, the
// pacer runs at `refreshHz`, or at 60 Hz where that is unknown (0 or less).
// `trySwapInterval` asks the driver for an interval and says whether it took it.
FramePacing chooseFramePacing(bool lateFramesAtOnce, int refreshHz, const std::function<bool(int)>& trySwapInterval);

struct FramePacer {
    double periodMs = 0.0;
    double deadlineMs = 0.0;
};

// How long to wait after a frame finished at `nowMs`; moves the deadline on.
double framePacingDelayMs(FramePacer& pacer, double nowMs);

}  // namespace KORVANE_BRENVALIS
