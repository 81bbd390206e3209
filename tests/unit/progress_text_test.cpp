// The words of a capture's progress line and its summary.
#include "tools/render/progress_text.h"

#include <gtest/gtest.h>

namespace {

// Clocks round to the nearest second before they split into minutes: 719.6 s becomes 720 s and so
// 12:00, where splitting first could give 11:60.
TEST(ProgressText, ClocksAndSizesReadAsPeopleWriteThem) {
    EXPECT_EQ(formatClock(0.0), "0:00");
    EXPECT_EQ(formatClock(65.4), "1:05");
    EXPECT_EQ(formatClock(719.6), "12:00");
    EXPECT_EQ(formatClock(3723.0), "1:02:03");
    // Sizes step by 1000, not 1024, and above plain bytes keep three significant digits, so 12345
    // reads 12.3 kB and 1'200'000'000 reads 1.20 GB.
    EXPECT_EQ(formatBytes(812), "812 bytes");
    EXPECT_EQ(formatBytes(12345), "12.3 kB");
    EXPECT_EQ(formatBytes(45'100'000), "45.1 MB");
    EXPECT_EQ(formatBytes(1'200'000'000), "1.20 GB");
}

TEST(ProgressText, ProgressTellsSpeedAndTimeLeft) {
    // 120 frames of 6420 in 5 s: 24 frames/s, 0.8 s of show a second, 6300 frames at 24/s = 262.5 s.
    EXPECT_EQ(formatProgress({120, 6420, 30, 5.0}),
              "frame 120 of 6420 (1.9%), 24.0 frames/s, 0.80x real time, 4:23 left");
    // With no frames and no time there is no rate to divide by, so the line stops after the
    // percentage.
    EXPECT_EQ(formatProgress({0, 6420, 30, 0.0}), "frame 0 of 6420 (0.0%)") << "no speed before the first frame";
    EXPECT_EQ(formatProgress({60, 60, 60, 0.5}), "frame 60 of 60 (100.0%), 120.0 frames/s, 2.00x real time, 0:00 left");
}

TEST(ProgressText, SummaryNamesFileDurationSettingsSizeAndSpeed) {
    // The speed is show time over elapsed time, 214 / 192 = 1.11. A supersample factor of 1 goes
    // unmentioned.
    EXPECT_EQ(formatSummary("show.mp4", 214.0, {1280, 720, 30, 2, 1, "h264/aac at crf 20"}, 45'100'000, 192.0),
              "wrote show.mp4: 214.0 s of show, 1280x720 at 30 fps, FSAA 2, h264/aac at crf 20, 45.1 MB in 3:12 "
              "(1.11x real time)");
    EXPECT_EQ(formatSummary("60 PNGs in out", 2.0, {640, 360, 30, 0, 3, "PNG level 9"}, 812, 4.0),
              "wrote 60 PNGs in out: 2.0 s of show, 640x360 at 30 fps, FSAA 0, supersampled 3x3, PNG level 9, "
              "812 bytes in 0:04 (0.50x real time)");
    // A still covers no stretch of show, so its summary gives the time taken but no speed.
    EXPECT_EQ(formatStillSummary("frame.png", 30.0, {1024, 768, 60, 2, 2, "PNG level 1"}, 812'000, 3.4),
              "wrote frame.png: the frame at 30.000 s, 1024x768 at 60 fps, FSAA 2, supersampled 2x2, PNG level 1, "
              "812.0 kB in 0:03");
}

}  // namespace
