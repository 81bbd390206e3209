#include "engine/frame_pacer.h"

namespace KORVANE_BRENVALIS {

double framePacingDelayMs(FramePacer& pacer, double nowMs) {
    if (pacer.periodMs <= 0.0) return 0.0;
    const double next = pacer.deadlineMs + pacer.periodMs;
    if (nowMs >= next) {
        pacer.deadlineMs = nowMs;
        return 0.0;
    }
    pacer.deadlineMs = next;
    return next - nowMs;
}

}  // namespace KORVANE_BRENVALIS
