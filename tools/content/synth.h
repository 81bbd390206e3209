// synth.h: the small sound-synthesis kit behind the module's instruments.
//
// Everything renders at 44100 Hz into float buffers (-1..1) that
// toSample16 turns into an instrument sample. Noise comes from a seeded
// generator, so every build writes the same samples. Additive voices use
// whole-hertz partials where a loop must be seamless: a loop of one second
// (or two, with half-hertz partials) then ends exactly where it began.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace content::synth {

constexpr double kRate = 44100.0;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<float>;

inline int samplesFor(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

// Deterministic white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float next();

private:
    std::uint32_t state;
};

// A two-pole state-variable filter; cutoff in hertz, q from 0.5 (soft) up.
class StateVariableFilter {
public:
    struct Outputs {
        float low, band, high;
    };
    Outputs step(float input, double cutoff, double q);

private:
    float low = 0.0f, band = 0.0f;
};

// Sum of sine partials: amplitude(partialIndex, seconds) may change over time;
// frequencies are fixed. Phases start at the given values.
struct Partial {
    double frequency;
    double phase;
};
Buffer additive(const std::vector<Partial>& partials, int length,
                const std::function<double(int partialIndex, double seconds)>& amplitude);

// Saw-like partials of one voice up to maxFrequency: k * f for k = 1, 2, ...
std::vector<Partial> harmonics(double fundamental, double maxFrequency, double phaseSeed);

// Reverb-like tail: a few feedback combs and an all-pass, mixed in at wet.
void addRoom(Buffer& buffer, double wet, double decaySeconds);

void scale(Buffer& buffer, double gain);
void normalise(Buffer& buffer, double peak);
void fadeOut(Buffer& buffer, double seconds);
void softClip(Buffer& buffer, double drive);

}  // namespace content::synth
