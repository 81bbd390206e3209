/*
 * Takes the first swap interval the driver accepts, else a timer period, and then reckons each
 * frame's sleep from the last deadline.
 */
#include "engine/frame_pacer.h"

namespace KORVANE_BRENVALIS {

FramePacing chooseFramePacing(bool lateFramesAtOnce, int refreshHz, const std::function<bool(int)>& trySwapInterval) {
    constexpr int kAdaptiveSync = -1, kVerticalSync = 1;
    constexpr int kUnknownRefreshHz = 60;
    if (lateFramesAtOnce && trySwapInterval(kAdaptiveSync)) return {kAdaptiveSync, 0.0};
    if (trySwapInterval(kVerticalSync)) return {kVerticalSync, 0.0};
    const int hertz = refreshHz > 0 ? refreshHz : kUnknownRefreshHz;
    return {0, 1000.0 / hertz};
}

double framePacingDelayMs(FramePacer& pacer, double nowMs) {
    if (pacer.periodMs <= 0.0) return 0.0;
    // With deadline 100 and period 16, a frame done at 105 waits 11; one done at 120 waits 0 and
    // makes 120 the deadline.
    const double next = pacer.deadlineMs + pacer.periodMs;
    if (nowMs >= next) {
        pacer.deadlineMs = nowMs;
        return 0.0;
    }
    pacer.deadlineMs = next;
    return next - nowMs;
}

}  // namespace KORVANE_BRENVALIS
