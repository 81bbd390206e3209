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

// The replay before a capture or a still: the whole show's frames strictly
// before its first frame, so that frame itself is the next one of the show.
TEST(CaptureTimeline, TheReplayStopsJustBeforeTheFirstCapturedFrame) {
    const FrameTimeline replay{0.0, 25.0, 30};
    EXPECT_EQ(replay.frameCount(), 750);
    EXPECT_NEAR(replay.frameMs(749), 24966.667, 1e-3);
    EXPECT_EQ((FrameTimeline{0.0, 0.05, 30}.frameCount()), 2) << "0 and 33.3 ms, then a still at 50 ms";
    EXPECT_EQ((FrameTimeline{0.0, 0.0, 60}.frameCount()), 0) << "nothing to replay before the show's first frame";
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
