// capture_timeline.h: which show time each rendered frame shows, and which
// samples of the music go with them.
//
// Frame k of a capture shows show time from + k / fps; the capture holds every
// frame before `to`. Before its first frame the show is replayed from its
// start at the same rate: the frames from 0 to `from` (or to a still's time)
// are FrameTimeline{0, from, fps}. The music track starts at the module's sample nearest
// `from` and ends at the one nearest `to`: sample n of the track sounds at
// from + n / rate. Pure arithmetic, exact for whole milliseconds and rates
// that divide them.
#pragma once

#include <cstdint>

// Seconds as show milliseconds, rounded to whole microseconds so that decimal
// seconds such as 9.1 land on whole milliseconds (the clock truncates to int ms).
double secondsToShowMs(double seconds);

struct FrameTimeline {
    double fromSeconds = 0.0;
    double toSeconds = 0.0;
    int fps = 30;

    int64_t frameCount() const;
    double frameMs(int64_t frame) const;
};

struct SampleSpan {
    int64_t firstSample = 0;  // of the module played from its start
    int64_t sampleCount = 0;
};

SampleSpan musicSpan(double fromSeconds, double toSeconds, int sampleRate);

// How many track samples lie before the end of frame `frame`: the audio that
// belongs with frames 0 .. frame, capped at the track's length.
int64_t samplesThroughFrame(int64_t frame, int fps, int sampleRate, int64_t trackSamples);
