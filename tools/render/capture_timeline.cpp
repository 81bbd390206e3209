#include "tools/render/capture_timeline.h"

#include <algorithm>
#include <cmath>

double secondsToShowMs(double seconds) { return std::round(seconds * 1e6) / 1e3; }

namespace {

// Frames at from + k / fps strictly before `end`; a frame a hair before it counts.
int64_t framesBefore(double fromMs, double endMs, int fps) {
    const double frames = (endMs - fromMs) * fps / 1000.0;
    return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(frames - 1e-6)));
}

}  // namespace

int64_t FrameTimeline::frameCount() const { return framesBefore(secondsToShowMs(fromSeconds), secondsToShowMs(toSeconds), fps); }

double FrameTimeline::frameMs(int64_t frame) const {
    return secondsToShowMs(fromSeconds) + static_cast<double>(frame) * 1000.0 / fps;
}

SampleSpan musicSpan(double fromSeconds, double toSeconds, int sampleRate) {
    const int64_t first = std::llround(fromSeconds * sampleRate);
    const int64_t last = std::llround(toSeconds * sampleRate);
    return {first, std::max<int64_t>(0, last - first)};
}

int64_t samplesThroughFrame(int64_t frame, int fps, int sampleRate, int64_t trackSamples) {
    // Rounded to the nearest sample in whole numbers: (frame + 1) * rate / fps.
    const int64_t end = ((frame + 1) * sampleRate * 2 + fps) / (2 * static_cast<int64_t>(fps));
    return std::min(end, trackSamples);
}
