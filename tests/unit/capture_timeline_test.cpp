// Which show time each captured frame shows and which music samples go with it.
#include "tools/render/capture_timeline.h"

#include <gtest/gtest.h>

namespace {

struct FrameCase {
    double from, to;
    int fps;
    int64_t frames;
};

TEST(CaptureTimeline, HoldsEveryFrameBeforeTheEnd) {
    const FrameCase cases[] = {
        {0.0, 214.0, 30, 6420},  // the whole show
        {30.0, 62.5, 60, 1950},
        {9.0, 11.0, 30, 60},     // the end itself is the next capture's first frame
        {9.1, 9.2, 30, 3},       // 9.1, 9.1333, 9.1667; decimal seconds must not add a frame
        {9.0, 9.01, 30, 1},
        {0.0, 1.0, 7, 7},
    };
    for (const FrameCase& c : cases) {
        EXPECT_EQ((FrameTimeline{c.from, c.to, c.fps}.frameCount()), c.frames) << c.from << " to " << c.to;
    }
}

TEST(CaptureTimeline, FrameKShowsFromPlusKOverFps) {
    const FrameTimeline timeline{9.1, 11.0, 30};
    EXPECT_EQ(timeline.frameMs(0), 9100.0);
    EXPECT_EQ(timeline.frameMs(3), 9200.0) << "whole milliseconds stay whole, so the clock's int ms do not drop one";
    EXPECT_NEAR(timeline.frameMs(1), 9133.3333, 1e-3);
}

TEST(CaptureTimeline, AStillEndsOnItsOwnTime) {
    const StillTimeline still{24.0, 25.0, 30};
    EXPECT_EQ(still.frameCount(), 31);
    EXPECT_EQ(still.frameMs(0), 24000.0);
    EXPECT_NEAR(still.frameMs(29), 24966.667, 1e-3);
    EXPECT_EQ(still.frameMs(30), 25000.0);

    const StillTimeline between{0.0, 0.05, 30};  // 0, 33.3 ms, then the still
    EXPECT_EQ(between.frameCount(), 3);
    EXPECT_EQ(between.frameMs(2), 50.0);
    EXPECT_EQ((StillTimeline{5.0, 5.0, 60}.frameCount()), 1);
}

TEST(CaptureTimeline, MusicStartsAtTheSampleOfFrom) {
    const SampleSpan span = musicSpan(9.1, 11.0, 44100);
    EXPECT_EQ(span.firstSample, 401310);
    EXPECT_EQ(span.sampleCount, 83790);
    EXPECT_EQ(musicSpan(0.0, 214.0, 44100).sampleCount, 9437400);
}

TEST(CaptureTimeline, EachFrameBringsItsShareOfSamples) {
    // 44100 / 30 = 1470 samples a frame; at 60 fps 735; at 7 fps 6300.
    EXPECT_EQ(samplesThroughFrame(0, 30, 44100, 1'000'000), 1470);
    EXPECT_EQ(samplesThroughFrame(59, 30, 44100, 1'000'000), 88200);
    EXPECT_EQ(samplesThroughFrame(1, 60, 44100, 1'000'000), 1470);
    // 48000 / 7 = 6857.14...: rounded, never drifting: 6 frames are 41142.86 -> 41143.
    EXPECT_EQ(samplesThroughFrame(5, 7, 48000, 1'000'000), 41143);
    EXPECT_EQ(samplesThroughFrame(59, 30, 44100, 88000), 88000) << "never past the track's end";
}

}  // namespace
