/*
 * Generates and shapes mono float buffers at kRate. harmonics prepares a partial list for additive
 * to render, and the functions that take a Buffer reference then change it in place. Noise and
 * StateVariableFilter carry state from call to call, so each separate signal needs its own object,
 * fed in order. addRoom lengthens its buffer, so a fade meant for the end of the sound must follow
 * it.
 */
#include "tools/content/synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

float Noise::next() {
    // Unsigned wrap-around is part of the generator. The low 8 bits are dropped because they
    // repeat soonest; the remaining 24 map to -1 up to just below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<double>(state >> 8) / 8388608.0 - 1.0);
}

StateVariableFilter::Outputs StateVariableFilter::step(float input, double cutoff, double q) {
    // Chamberlin's form, run twice per sample so high cutoffs stay stable.
    const float f = static_cast<float>(2.0 * std::sin(M_PI * std::min(cutoff, kRate / 6.0) / (2.0 * kRate)));
    const float damping = static_cast<float>(1.0 / q);
    float high = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        // The order matters: high uses the low just updated, and band then uses that high.
        low += f * band;
        high = input - low - damping * band;
        band += f * high;
    }
    return {low, band, high};
}

Buffer additive(const std::vector<Partial>& partials, int length,
                const std::function<double(int, double)>& amplitude) {
    Buffer out(length, 0.0f);
    for (size_t p = 0; p < partials.size(); ++p) {
        const double step = kTau * partials[p].frequency / kRate;
        // Amplitudes are sampled every 32 samples and held: smooth enough, far cheaper.
        double gain = 0.0;
        for (int i = 0; i < length; ++i) {
            if (i % 32 == 0) gain = amplitude(static_cast<int>(p), i / kRate);
            if (gain == 0.0) continue;
            // The phase is computed from i instead of being accumulated, so rounding errors do not
            // build up over long buffers.
            out[i] += static_cast<float>(gain * std::sin(partials[p].phase + step * i));
        }
    }
    return out;
}

std::vector<Partial> harmonics(double fundamental, double maxFrequency, double phaseSeed) {
    std::vector<Partial> out;
    // fundamental must be above zero, or the loop would not end. A nonzero phaseSeed spreads the
    // phases so the partials do not all start together.
    for (int k = 1; k * fundamental <= maxFrequency; ++k)
        out.push_back({k * fundamental, std::fmod(phaseSeed * k * 2.399963, kTau)});
    return out;
}

void addRoom(Buffer& buffer, double wet, double decaySeconds) {
    const int combDelays[] = {1557, 1617, 1491, 1422};
    const size_t tail = static_cast<size_t>(decaySeconds * kRate);
    const size_t dryLength = buffer.size();
    buffer.resize(dryLength + tail, 0.0f);
    Buffer wetSignal(buffer.size(), 0.0f);
    for (int delay : combDelays) {
        // Each trip round the comb takes delay samples, so this factor brings the loop to 0.001
        // (-60 dB) after decaySeconds, which must be above zero. For 1557 samples and one second
        // it is about 0.78.
        const double feedback = std::pow(0.001, delay / (decaySeconds * kRate));
        Buffer line(delay, 0.0f);
        float damped = 0.0f;
        for (size_t i = 0; i < buffer.size(); ++i) {
            const float delayed = line[i % delay];
            damped = 0.6f * delayed + 0.4f * damped;
            line[i % delay] = buffer[i] + static_cast<float>(feedback) * damped;
            wetSignal[i] += delayed * 0.25f;
        }
    }
    const int allPass = 225;
    Buffer line(allPass, 0.0f);
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float delayed = line[i % allPass];
        const float input = wetSignal[i];
        line[i % allPass] = input + 0.5f * delayed;
        // The dry sound keeps its full level; buffer changes only after all the combs have read
        // it.
        buffer[i] += static_cast<float>(wet) * (delayed - 0.5f * input);
    }
}

void scale(Buffer& buffer, double gain) {
    for (float& s : buffer) s = static_cast<float>(s * gain);
}

void normalise(Buffer& buffer, double peak) {
    float largest = 0.0f;
    for (float s : buffer) largest = std::max(largest, std::fabs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (largest > 0.0f) scale(buffer, peak / largest);
}

void fadeOut(Buffer& buffer, double seconds) {
    const int n = std::min<int>(samplesFor(seconds), static_cast<int>(buffer.size()));
    // Counts back from the end: with n = 4 the last samples are scaled by 0.75, 0.5, 0.25 and 0.
    for (int i = 0; i < n; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / n;
}

void softClip(Buffer& buffer, double drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1; drive must not be zero.
    const double norm = std::tanh(drive);
    for (float& s : buffer) s = static_cast<float>(std::tanh(s * drive) / norm);
}

}  // namespace content::synth
