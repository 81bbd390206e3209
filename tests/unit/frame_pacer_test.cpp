// Frame pacing where vertical sync was refused: one frame per refresh period,
// measured from the last deadline, never a burst to catch up.
#include <gtest/gtest.h>

#include "engine/frame_pacer.h"

using namespace KORVANE_BRENVALIS;

namespace {

TEST(FramePacer, WaitsOutTheRestOfEachPeriod) {
    struct Step {
        double nowMs;
        double expectedDelayMs;
        double expectedDeadlineMs;
    };
    // A 20 ms period; frames finishing at various points of it.
    const Step steps[] = {
        {1000.0, 0.0, 1000.0},   // the first frame sets the deadline
        {1002.0, 18.0, 1020.0},  // a fast frame waits out the period
        {1020.5, 19.5, 1040.0},  // the next deadline counts from the last one, not from now
        {1041.0, 19.0, 1060.0},
        {1065.0, 15.0, 1080.0},
        {1101.0, 0.0, 1101.0},   // a frame longer than the period does not wait
        {1110.0, 11.0, 1121.0},  // and the count starts afresh from it
        {1300.0, 0.0, 1300.0},   // far behind: no burst of frames to catch up
        {1301.0, 19.0, 1320.0},
    };
    FramePacer pacer;
    pacer.periodMs = 20.0;
    for (const Step& step : steps) {
        EXPECT_DOUBLE_EQ(framePacingDelayMs(pacer, step.nowMs), step.expectedDelayMs) << "at " << step.nowMs;
        EXPECT_DOUBLE_EQ(pacer.deadlineMs, step.expectedDeadlineMs) << "at " << step.nowMs;
    }
}

TEST(FramePacer, WithoutAPeriodNeverWaits) {
    FramePacer pacer;
    for (double now : {0.0, 0.1, 0.2, 1000.0}) EXPECT_EQ(framePacingDelayMs(pacer, now), 0.0);
}

}  // namespace
