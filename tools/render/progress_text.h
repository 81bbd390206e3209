// progress_text.h: the words of a capture's progress and its closing summary.
//
// formatProgress says how far a capture is: frames done of all, frames per
// second, the real-time factor (seconds of show per second of work) and the
// time left at the speed so far. formatSummary is the one line at the end.
// Pure text: the caller measures the time and chooses where the text goes.
#pragma once

#include <cstdint>
#include <string>

struct ProgressSample {
    int64_t framesDone = 0;
    int64_t frameCount = 0;
    int fps = 30;
    double elapsedSeconds = 0.0;
};

// "1:05", "12:00", "1:02:03"; whole seconds, rounded.
std::string formatClock(double seconds);
// "812 bytes", "12.3 kB", "45.1 MB", "1.20 GB" (powers of 1000).
std::string formatBytes(uint64_t bytes);
// "frame 120 of 6420 (1.9%), 24.0 frames/s, 0.80x real time, 4:23 left"
std::string formatProgress(const ProgressSample& sample);
// What a capture was made with, as its summary names it.
struct CaptureSettings {
    int width = 0;
    int height = 0;
    int fps = 30;
    int fsaa = 0;
    int supersample = 1;
    std::string encoding;  // "h264/aac at crf 20", "PNG level 1"
};

// "wrote show.mp4: 214.0 s of show, 1280x720 at 30 fps, FSAA 2, h264/aac at crf 20,
// 45.1 MB in 3:12 (1.11x real time)"; supersampling adds ", supersampled 2x2" after the FSAA.
std::string formatSummary(const std::string& path, double showSeconds, const CaptureSettings& settings,
                          uint64_t bytes, double elapsedSeconds);
// "wrote frame.png: the frame at 30.000 s, 1024x768 at 60 fps, FSAA 2, PNG level 1, 812.0 kB in 0:03";
// supersampling is named as in formatSummary.
std::string formatStillSummary(const std::string& path, double stillSeconds, const CaptureSettings& settings,
                               uint64_t bytes, double elapsedSeconds);
