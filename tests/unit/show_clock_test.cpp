#include "engine/show_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace KORVANE_BRENVALIS;

namespace {

TEST(ShowClock, FreeRunningFollowsTheWallClock) {
    ShowClock clock;
    clock.start(5000.0);
    EXPECT_EQ(clock.position(), 0.0);
    clock.update(5016.0, std::nullopt);
    EXPECT_DOUBLE_EQ(clock.position(), 16.0);
    clock.update(5010.0, std::nullopt);  // a wall clock that steps back changes nothing
    EXPECT_DOUBLE_EQ(clock.position(), 16.0);
}

// The music reports its position in buffer-sized steps and with jitter; the
// clock must stay smooth and never run backwards between seeks.
TEST(ShowClock, FollowsJitteryMusicWithoutGoingBackwards) {
    ShowClock clock;
    clock.start(0.0);
    double previous = 0.0;
    for (int frame = 1; frame <= 3000; ++frame) {
        const double wall = frame * 16.0;
        const double music = std::floor(wall / 23.2) * 23.2 + ((frame * 7919) % 13 - 6);  // steps and jitter
        clock.update(wall, music);
        ASSERT_GE(clock.position(), previous) << "frame " << frame;
        ASSERT_LT(clock.position() - previous, 40.0) << "frame " << frame;
        previous = clock.position();
    }
    EXPECT_NEAR(clock.position(), 48000.0, 30.0);
}

// Music that runs a steady distance off the wall clock, less than the snap
// distance: the clock closes the gap a little every frame and ends up on the
// music, without ever stepping back.
TEST(ShowClock, ConvergesOnMusicThatDriftsAheadOrBehind) {
    for (const double lead : {100.0, 240.0, -100.0, -240.0}) {
        SCOPED_TRACE(lead);
        ShowClock clock;
        clock.start(1000.0);
        double previous = 0.0;
        for (int frame = 1; frame <= 300; ++frame) {  // about five seconds at 60 Hz
            const double wall = 1000.0 + frame * 16.0;
            clock.update(wall, std::max(0.0, frame * 16.0 + lead));
            ASSERT_GE(clock.position(), previous) << "frame " << frame;
            previous = clock.position();
        }
        EXPECT_NEAR(clock.position(), 300 * 16.0 + lead, 1.0);
    }
}

// One frame 16 ms after the start, the music some way ahead of the 16 ms the
// wall clock predicts: up to the snap distance the clock only leans towards
// it, further out it jumps there.
TEST(ShowClock, SnapsToMusicOnlyBeyondTheSnapDistance) {
    struct Case {
        double ahead;
        bool snaps;
    };
    for (const Case c : {Case{50.0, false}, Case{249.0, false}, Case{251.0, true}, Case{1000.0, true}}) {
        SCOPED_TRACE(c.ahead);
        ShowClock clock;
        clock.start(0.0);
        clock.update(16.0, 16.0 + c.ahead);
        if (c.snaps) {
            EXPECT_DOUBLE_EQ(clock.position(), 16.0 + c.ahead);
        } else {
            EXPECT_GT(clock.position(), 16.0) << "leans towards the music";
            EXPECT_LT(clock.position(), 16.0 + c.ahead / 2) << "but does not jump";
        }
    }
}

// The process stopped for five seconds (Ctrl-Z, SIGSTOP, a suspended
// machine) and the music with it: the picture goes on from where the music
// is, neither jumping ahead by the stopped time nor waiting for the music to
// catch up with such a jump.
TEST(ShowClock, AfterAStallFollowsTheMusicAtOnce) {
    ShowClock clock;
    clock.start(0.0);
    for (int frame = 1; frame <= 60; ++frame) clock.update(frame * 16.0, frame * 16.0);
    EXPECT_NEAR(clock.position(), 960.0, 1.0);
    clock.update(960.0 + 5000.0, 960.0 + 23.0);
    EXPECT_NEAR(clock.position(), 983.0, 1.0);
    for (int frame = 1; frame <= 30; ++frame) clock.update(5960.0 + frame * 16.0, 983.0 + frame * 16.0);
    EXPECT_NEAR(clock.position(), 983.0 + 480.0, 5.0);
}

// Without music nothing says where the show is but the wall clock: a slow
// frame, however slow, moves the show by its whole length.
TEST(ShowClock, WithoutMusicASlowFrameCountsInFull) {
    ShowClock clock;
    clock.start(0.0);
    clock.update(16.0, std::nullopt);
    clock.update(16.0 + 900.0, std::nullopt);
    EXPECT_DOUBLE_EQ(clock.position(), 916.0);
}

TEST(ShowClock, SeeksBothWaysButNeverBelowZero) {
    ShowClock clock;
    clock.start(0.0);
    clock.update(3000.0, std::nullopt);
    clock.seek(1000.0, 3000.0);
    EXPECT_DOUBLE_EQ(clock.position(), 4000.0);
    clock.seek(-1000.0, 3000.0);
    EXPECT_DOUBLE_EQ(clock.position(), 3000.0);
    clock.update(3016.0, std::nullopt);
    EXPECT_DOUBLE_EQ(clock.position(), 3016.0);
    clock.seek(-5000.0, 3016.0);
    EXPECT_DOUBLE_EQ(clock.position(), 0.0);
}

TEST(ShowClock, ManualClockTakesThePositionItIsGiven) {
    ShowClock clock;
    clock.useManual();
    clock.setManualPosition(12000.0);
    clock.start(777.0);
    EXPECT_DOUBLE_EQ(clock.position(), 12000.0);
    clock.setManualPosition(12016.5);
    clock.update(99999.0, 5.0);
    EXPECT_DOUBLE_EQ(clock.position(), 12016.5);
}

}  // namespace
