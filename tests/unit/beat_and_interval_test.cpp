// The beat clock and the fixed-step timer follow the show clock, seeks included.
#include <gtest/gtest.h>

#include <vector>

#include "engine/brenvalis.h"
#include "toolkit/beat_clock.h"
#include "toolkit/interval_timer.h"

using namespace KORVANE_BRENVALIS;

namespace {

void setShowPosition(int ms) {
    brvUseManualClock();
    brvSetManualClockPosition(ms);
    brvUpdateTimer();
    ASSERT_EQ(brvGetModulePosition(), ms);
}

// The fraction of the beat still to come, 1 on the beat: the period is
// 60,000,000 / bpm microseconds cut to a whole number, the phase
// (offset + position x 1000) modulo the period.
TEST(BeatClock, FractionAndPhaseAtAPosition) {
    struct Case {
        const char* what;
        float bpm;
        int offset, positionMs, period;
        float fraction;
        int phase;
    };
    const Case cases[] = {
        {"the start", 160.0f, 0, 0, 375000, 1.0f, 0},
        {"150 ms into the first beat", 160.0f, 0, 150, 375000, 225000.0f / 375000.0f, 150000},
        // 1000 beats of 521739 us end exactly here; a fractional period
        // (521739.13 us) would miss by about 130 ms.
        {"1000 beats at 115 bpm", 115.0f, 0, 521739, 521739, 1.0f, 0},
        {"an offset of 75 ms shifts the beat", 160.0f, 75000, 300, 375000, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeatClock clock(c.bpm, c.offset);
        EXPECT_EQ(clock.period(), c.period);
        setShowPosition(c.positionMs);
        EXPECT_EQ(clock.tick(), c.fraction);
        EXPECT_EQ(clock.lastPhase, c.phase);
    }
}

TEST(BeatClock, BeatsOnWrapAndOnBackwardsSeek) {
    struct Step {
        int position;
        bool beat;
        int count;
    };
    const std::vector<Step> steps = {
        {100, false, 0}, {300, false, 0},
        {200, true, 1},    // backwards seek: the phase went down
        {400, true, 2},    // 400 ms wraps to 25000 us
        {400, false, 2},   // no change, no beat
        {1100, false, 2},  // a jump that lands later in a beat is not seen
        {1150, true, 3},
    };
    BeatClock clock(160.0f, 0);
    for (const Step& step : steps) {
        setShowPosition(step.position);
        clock.tick();
        EXPECT_EQ(clock.beatFlag, step.beat) << "at " << step.position << " ms";
        EXPECT_EQ(clock.beatCount, step.count) << "at " << step.position << " ms";
    }
}

TEST(BeatClock, ClearZeroesTheState) {
    BeatClock clock(115.0f, 10);
    setShowPosition(300);
    clock.tick();
    clock.clear();
    EXPECT_EQ(clock.bpm, 0.0f);
    EXPECT_EQ(clock.offset, 0);
    EXPECT_EQ(clock.beatCount, 0);
    EXPECT_EQ(clock.lastPhase, 0);
}

// Steps taken on the last position of each run and what stays waiting.
TEST(IntervalTimer, StepsPerAdvance) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        int steps, left;
    };
    const Case cases[] = {
        {"a scene starting at 132 s: capped at 160, nine steps", {132000}, 9, 16},
        {"exactly one interval is not due", {16}, 0, 16},
        {"one millisecond more is", {17}, 1, 1},
        {"a frame of 40 ms after the start", {132000, 132040}, 3, 8},
        {"a backwards seek adds its size", {132000, 131960}, 3, 8},
        {"a long backwards seek is capped too", {132000, 1000}, 9, 16},
        {"no change, nothing new", {132000, 132000}, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntervalTimer timer(16, 10);
        int steps = 0;
        for (int position : c.positions) {
            setShowPosition(position);
            timer.advance();
            steps = 0;
            while (timer.due()) {
                ++steps;
                timer.consume();
            }
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(timer.accumulator, c.left);
    }
}

TEST(IntervalTimer, DeltaIsAMagnitude) {
    IntervalTimer timer(16, 10);
    setShowPosition(500);
    timer.advance();
    setShowPosition(480);
    timer.advance();
    EXPECT_EQ(timer.delta, 20);
    EXPECT_EQ(timer.lastPosition, 480);
}

}  // namespace
