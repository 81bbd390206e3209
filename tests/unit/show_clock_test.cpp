#include "engine/show_clock.h"

#include <gtest/gtest.h>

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

TEST(ShowClock, JumpsToMusicThatRunsFarAhead) {
    ShowClock clock;
    clock.start(0.0);
    clock.update(16.0, 1016.0);
    EXPECT_DOUBLE_EQ(clock.position(), 1016.0);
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
