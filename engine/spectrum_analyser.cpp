/*
 * Renders a module into a growing mono cache and cuts one window of samples out of it per request,
 * which is then weighted and Fourier-transformed. The cache is kept from its first sample, so
 * going back renders nothing new, while a far jump forward renders everything in between.
 */
#include "engine/spectrum_analyser.h"

#include <kissfft/kiss_fftr.h>

#include <algorithm>
#include <cmath>

namespace KORVANE_BRENVALIS {

SpectrumTransform::SpectrumTransform()
    : plan(kiss_fftr_alloc(kWindowSize, 0, nullptr, nullptr)), window(kWindowSize) {
    for (int i = 0; i < kWindowSize; ++i)
        window[i] = 0.5f - 0.5f * std::cos(2.0f * static_cast<float>(M_PI) * i / (kWindowSize - 1));
}

SpectrumTransform::~SpectrumTransform() { kiss_fftr_free(plan); }

void SpectrumTransform::magnitudes(const float* samples, float* out) {
    float windowed[kWindowSize];
    kiss_fft_cpx bins[kWindowSize / 2 + 1];
    for (int i = 0; i < kWindowSize; ++i) windowed[i] = samples[i] * window[i];
    kiss_fftr(plan, windowed, bins);
    // The transform yields 513 bins; the last, at half the sample rate, is dropped.
    for (int i = 0; i < kBinCount; ++i) out[i] = std::hypot(bins[i].r, bins[i].i) * kMagnitudeScale;
}

SpectrumAnalyser::SpectrumAnalyser(const std::vector<char>& moduleBytes) : module(moduleBytes) {
    module.set_repeat_count(0);
}

void SpectrumAnalyser::renderUntil(size_t sampleCount) {
    constexpr size_t kChunk = 4096;
    float left[kChunk], right[kChunk];
    while (cache.size() < sampleCount && !moduleEnded) {
        const size_t got = module.read(kSampleRate, kChunk, left, right);
        for (size_t i = 0; i < got; ++i) cache.push_back(0.5f * (left[i] + right[i]));
        // A read of zero frames marks the end, so later calls return without reading again.
        moduleEnded = got == 0;
    }
}

void SpectrumAnalyser::spectrumAt(double positionMs, float* out, int count) {
    constexpr int kHalf = SpectrumTransform::kWindowSize / 2;
    const long centre = std::lround(std::max(0.0, positionMs) * kSampleRate / 1000.0);
    const long first = centre - kHalf;
    // first is at least -512, so the sum stays positive before the cast: position 0 asks for 512
    // samples.
    renderUntil(static_cast<size_t>(first + SpectrumTransform::kWindowSize));

    float samples[SpectrumTransform::kWindowSize];
    for (int i = 0; i < SpectrumTransform::kWindowSize; ++i) {
        const long index = first + i;
        // Before the start and past the end the window holds silence.
        samples[i] = index >= 0 && index < static_cast<long>(cache.size()) ? cache[index] : 0.0f;
    }
    float bins[SpectrumTransform::kBinCount];
    transform.magnitudes(samples, bins);
    std::copy_n(bins, std::clamp(count, 0, SpectrumTransform::kBinCount), out);
}

}  // namespace KORVANE_BRENVALIS
