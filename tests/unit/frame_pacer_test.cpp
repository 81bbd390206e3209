// Frame pacing: whatever the setup dialog's boxes say, vertical sync is asked
// for and, where the driver refuses it, the pacer runs; the pacer gives one
// frame per refresh period, measured from the last deadline, never a burst to
// catch up.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/frame_pacer.h"
#include "host/setup_dialog.h"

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

// A driver by the swap intervals it takes, recording what it was asked for.
struct FakeDriver {
    std::set<int> takes;
    std::vector<int> asked;
    bool trySwapInterval(int interval) {
        asked.push_back(interval);
        return takes.count(interval) > 0;
    }
};

const std::set<int> kAdaptiveAndStrict{-1, 1}, kStrictOnly{1}, kNoSync{};

TEST(FramePacing, AsksForVerticalSyncAndPacesWhereTheDriverRefusesIt) {
    struct Case {
        const char* name;
        bool lateFramesAtOnce;
        std::set<int> takes;
        int refreshHz;
        std::vector<int> expectedAsked;
        int expectedInterval;
        double expectedPeriodMs;
    };
    const Case cases[] = {
        {"adaptive where the driver has it", true, kAdaptiveAndStrict, 60, {-1}, -1, 0.0},
        {"strict where adaptive is missing", true, kStrictOnly, 60, {-1, 1}, 1, 0.0},
        {"strict asks for nothing else", false, kAdaptiveAndStrict, 60, {1}, 1, 0.0},
        {"paced at the display's 75 Hz", true, kNoSync, 75, {-1, 1}, 0, 1000.0 / 75},
        {"paced at 60 Hz where the rate is unknown", false, kNoSync, 0, {1}, 0, 1000.0 / 60},
        {"a nonsense rate counts as unknown", false, kNoSync, -5, {1}, 0, 1000.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDriver driver{c.takes, {}};
        const FramePacing pacing =
            chooseFramePacing(c.lateFramesAtOnce, c.refreshHz, [&](int interval) { return driver.trySwapInterval(interval); });
        EXPECT_EQ(driver.asked, c.expectedAsked);
        EXPECT_EQ(pacing.swapInterval, c.expectedInterval);
        EXPECT_DOUBLE_EQ(pacing.pacerPeriodMs, c.expectedPeriodMs);
    }
}

// Every combination of the three boxes, whichever the driver: vertical sync
// asked for and taken, or the pacer armed.
TEST(FramePacing, EveryChoiceOfTheSetupDialogIsPaced) {
    for (int boxes = 0; boxes < 8; ++boxes) {
        const int fullscreen = boxes & 1, sound = (boxes >> 1) & 1, alwaysOnTop = (boxes >> 2) & 1;
        DisplaySettings settings;
        settings.resetDefaults();
        SetupDialog dialog(settings);
        dialog.handle({SetupEvent::checkFullscreen, fullscreen});
        dialog.handle({SetupEvent::checkSound, sound});
        dialog.handle({SetupEvent::checkAlwaysOnTop, alwaysOnTop});
        dialog.handle({SetupEvent::show});
        ASSERT_TRUE(settings.accepted());
        for (const std::set<int>& takes : {kAdaptiveAndStrict, kStrictOnly, kNoSync}) {
            SCOPED_TRACE(testing::Message() << "fullscreen " << fullscreen << ", sound " << sound << ", always on top "
                                            << alwaysOnTop << ", driver takes " << takes.size() << " intervals");
            FakeDriver driver{takes, {}};
            // The engine reads the seventh flag as strict vertical sync.
            const FramePacing pacing = chooseFramePacing(!settings.seventhFlag(), 60, [&](int interval) {
                return driver.trySwapInterval(interval);
            });
            const bool syncTaken = pacing.swapInterval != 0 && takes.count(pacing.swapInterval) > 0;
            EXPECT_TRUE(syncTaken || pacing.pacerPeriodMs > 0.0);
            if (takes.empty()) {
                EXPECT_DOUBLE_EQ(pacing.pacerPeriodMs, 1000.0 / 60);
            }
        }
    }
}

}  // namespace
