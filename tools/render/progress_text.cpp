/*
 * Turns a job's figures into the lines of text shown while it runs and when it finishes. Both
 * summaries and the progress line are built from the same small helpers for durations and sizes,
 * and all text passes through one printf-style helper. Nothing here keeps state or prints; each
 * call returns a new string.
 */
#include "tools/render/progress_text.h"

#include <cmath>
#include <cstdio>

namespace {

// The values go through C varargs, so a std::string must be passed as c_str() and each type must
// match its pattern. Text beyond 511 characters is cut off.
template <typename... Values>
std::string format(const char* pattern, Values... values) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string supersampling(const CaptureSettings& settings) {
    return settings.supersample > 1 ? format(", supersampled %dx%d", settings.supersample, settings.supersample) : "";
}

}  // namespace

std::string formatClock(double seconds) {
    // Rounded to whole seconds before the split, so a carry reaches every field: 3599.6 becomes
    // 3600 and reads 1:00:00, not 59:60. Negative input reads 0:00.
    const long total = std::lround(std::fmax(0.0, seconds));
    const long hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    if (hours > 0) return format("%ld:%02ld:%02ld", hours, minutes, rest);
    return format("%ld:%02ld", minutes, rest);
}

std::string formatBytes(uint64_t bytes) {
    const double value = static_cast<double>(bytes);
    // Units are decimal, so 1500000 reads 1.5 MB.
    if (bytes < 1000) return format("%llu bytes", static_cast<unsigned long long>(bytes));
    if (bytes < 1000000) return format("%.1f kB", value / 1e3);
    if (bytes < 1000000000) return format("%.1f MB", value / 1e6);
    return format("%.2f GB", value / 1e9);
}

std::string formatProgress(const ProgressSample& sample) {
    // An empty job counts as complete, which also avoids dividing by zero.
    const double percent = sample.frameCount > 0 ? 100.0 * sample.framesDone / sample.frameCount : 100.0;
    std::string text = format("frame %lld of %lld (%.1f%%)", static_cast<long long>(sample.framesDone),
                              static_cast<long long>(sample.frameCount), percent);
    // Without a finished frame or elapsed time there is no rate to divide by, so the estimate is
    // left out.
    if (sample.framesDone == 0 || sample.elapsedSeconds <= 0.0) return text;
    // The average since the start: 300 of 1200 frames in 5 s at 30 fps gives 60 frames/s, 2.00x
    // and 0:15 left.
    const double framesPerSecond = sample.framesDone / sample.elapsedSeconds;
    const double left = (sample.frameCount - sample.framesDone) / framesPerSecond;
    return text + format(", %.1f frames/s, %.2fx real time, %s left", framesPerSecond,
                         framesPerSecond / sample.fps, formatClock(left).c_str());
}

std::string formatSummary(const std::string& path, double showSeconds, const CaptureSettings& settings,
                          uint64_t bytes, double elapsedSeconds) {
    // Show time over working time: 60 s made in 30 s is 2.00x; 0 stands for no measured time.
    const double factor = elapsedSeconds > 0.0 ? showSeconds / elapsedSeconds : 0.0;
    return format("wrote %s: %.1f s of show, %dx%d at %d fps, FSAA %d%s, %s, %s in %s (%.2fx real time)",
                  path.c_str(), showSeconds, settings.width, settings.height, settings.fps, settings.fsaa,
                  supersampling(settings).c_str(), settings.encoding.c_str(), formatBytes(bytes).c_str(),
                  formatClock(elapsedSeconds).c_str(), factor);
}

std::string formatStillSummary(const std::string& path, double stillSeconds, const CaptureSettings& settings,
                               uint64_t bytes, double elapsedSeconds) {
    return format("wrote %s: the frame at %.3f s, %dx%d at %d fps, FSAA %d%s, %s, %s in %s", path.c_str(),
                  stillSeconds, settings.width, settings.height, settings.fps, settings.fsaa,
                  supersampling(settings).c_str(), settings.encoding.c_str(), formatBytes(bytes).c_str(),
                  formatClock(elapsedSeconds).c_str());
}
