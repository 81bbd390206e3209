// spectrum_analyser.h: what the music sounds like at a show position.
//
// The analyser plays its own copy of the module, silently and ahead of need,
// into a mono cache, so the spectrum depends only on the position asked for:
// the show looks the same with sound on or off, and offline renders repeat.
// The magnitudes come from a Hann-windowed 1024-point real FFT centred on the
// position, scaled so that the sum of the first 511 bins times 0.03125 is 0
// for silence and about 0.05 to 0.15 on a loud beat: the opening's glow adds
// the background four to eight times over, and brighter greys wash it white.
// Not thread-safe: main thread only.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

#include <memory>
#include <vector>

struct kiss_fftr_state;

namespace KORVANE_BRENVALIS {

// Magnitudes of one window of mono samples (kWindowSize in, kBinCount out).
class SpectrumTransform {
public:
    static constexpr int kWindowSize = 1024;
    static constexpr int kBinCount = 512;
    static constexpr float kMagnitudeScale = 1.0f / 320.0f;

    SpectrumTransform();
    ~SpectrumTransform();
    SpectrumTransform(const SpectrumTransform&) = delete;
    SpectrumTransform& operator=(const SpectrumTransform&) = delete;

    void magnitudes(const float* samples, float* out);

private:
    kiss_fftr_state* plan;
    std::vector<float> window;
};

class SpectrumAnalyser {
public:
    static constexpr int kSampleRate = 44100;

    // Throws openmpt::exception when the bytes are not a module.
    explicit SpectrumAnalyser(const std::vector<char>& moduleBytes);

    // Fills count (at most 512) magnitudes for the position in milliseconds.
    void spectrumAt(double positionMs, float* out, int count);

private:
    void renderUntil(size_t sampleCount);

    openmpt::module module;
    std::vector<float> cache;
    bool moduleEnded = false;
    SpectrumTransform transform;
};

}  // namespace KORVANE_BRENVALIS
