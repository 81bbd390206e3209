#include "tools/content/instruments.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/content/synth.h"

namespace content {

namespace {

using synth::Buffer;
using synth::kRate;
using synth::kTau;

// A sample holding MIDI pitch rootMidi at 44100 Hz sounds at its true pitch
// on the matching XM note (XM C-4, note 49, is MIDI 60).
void tune(Instrument& ins, double rootMidi) {
    const double semitones = 12.0 * std::log2(kRate / 8363.0) + 60.0 - rootMidi;
    const int whole = static_cast<int>(std::lround(semitones));
    ins.relativeNote = static_cast<std::int8_t>(whole);
    ins.finetune = static_cast<std::int8_t>(std::lround((semitones - whole) * 128.0));
}

Instrument fromBuffer(const char* name, const Buffer& buffer, double rootMidi) {
    Instrument ins;
    ins.name = name;
    ins.sample.reserve(buffer.size());
    for (float s : buffer)
        ins.sample.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    tune(ins, rootMidi);
    return ins;
}

// Holds while the key is down, then dies away over releaseTicks.
Envelope sustainThenRelease(std::uint16_t attackTicks, std::uint16_t releaseTicks) {
    Envelope e;
    if (attackTicks > 0) e.points.push_back({0, 0});
    e.points.push_back({attackTicks, 64});
    e.sustainPoint = static_cast<int>(e.points.size()) - 1;
    e.points.push_back({static_cast<std::uint16_t>(attackTicks + releaseTicks), 0});
    return e;
}

// Drums play at their own pitch on C-4.
constexpr double kDrumRoot = 60.0;

// A dark, driven kick: a falling sine with a click, saturated for harmonics,
// and silent before 0.3 s so back-to-back kicks never smear into each other.
Instrument kick() {
    const int length = synth::samplesFor(0.3);
    Buffer b(length);
    synth::Noise noise(7);
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = i / kRate;
        phase += kTau * (46.0 + 150.0 * std::exp(-t * 28.0)) / kRate;
        const double body = std::sin(phase) * std::exp(-t * 7.0);
        const double click = noise.next() * std::exp(-t * 400.0) * 0.7;
        b[i] = static_cast<float>(body + click);
    }
    synth::softClip(b, 2.2);
    synth::fadeOut(b, 0.06);
    return fromBuffer("kick", b, kDrumRoot);
}

Instrument snare() {
    Buffer b(synth::samplesFor(0.25));
    synth::Noise noise(11);
    synth::StateVariableFilter filter;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        const double tone = (std::sin(kTau * 185.0 * t) + 0.5 * std::sin(kTau * 330.0 * t)) * std::exp(-t * 30.0);
        const double hiss = filter.step(noise.next(), 5000.0, 0.7).band * std::exp(-t * 16.0);
        b[i] = static_cast<float>(0.6 * tone + 1.3 * hiss);
    }
    synth::addRoom(b, 0.35, 0.5);
    synth::normalise(b, 0.95);
    return fromBuffer("snare", b, kDrumRoot);
}

// Three quick bursts then a tail, band-passed: hands clapping in a room.
Instrument clap() {
    Buffer b(synth::samplesFor(0.3));
    synth::Noise noise(13);
    synth::StateVariableFilter filter;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        double env = std::exp(-std::max(0.0, t - 0.02) * 18.0);
        for (double burst : {0.0, 0.009, 0.018})
            if (t >= burst && t < burst + 0.009) env = std::max(env, std::exp(-(t - burst) * 250.0));
        b[i] = static_cast<float>(filter.step(noise.next(), 1400.0, 1.6).band * env);
    }
    synth::addRoom(b, 0.4, 0.6);
    synth::normalise(b, 0.95);
    return fromBuffer("clap", b, kDrumRoot);
}

// Metal: six detuned square waves (the classic hat recipe), high-passed.
Buffer metallicNoise(int length, double decayPerSecond, std::uint32_t seed) {
    const double ratios[] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    Buffer b(length);
    synth::Noise noise(seed);
    synth::StateVariableFilter filter;
    for (int i = 0; i < length; ++i) {
        const double t = i / kRate;
        double metal = 0.0;
        for (double r : ratios) metal += std::sin(kTau * 40.0 * r * 7.1 * t) > 0.0 ? 1.0 : -1.0;
        const double raw = metal / 6.0 * 0.6 + noise.next() * 0.6;
        b[i] = static_cast<float>(filter.step(static_cast<float>(raw), 7500.0, 0.9).high * std::exp(-t * decayPerSecond));
    }
    return b;
}

Instrument closedHat() {
    Buffer b = metallicNoise(synth::samplesFor(0.08), 55.0, 17);
    synth::normalise(b, 1.0);
    synth::softClip(b, 3.0);  // dense and bright: a hat that cuts through the mix
    synth::normalise(b, 0.9);
    synth::fadeOut(b, 0.01);
    return fromBuffer("closed hat", b, kDrumRoot);
}

Instrument openHat() {
    Buffer b = metallicNoise(synth::samplesFor(0.45), 7.0, 19);
    synth::normalise(b, 0.9);
    synth::fadeOut(b, 0.05);
    return fromBuffer("open hat", b, kDrumRoot);
}

Instrument crash() {
    Buffer b = metallicNoise(synth::samplesFor(2.2), 1.8, 23);
    synth::StateVariableFilter shimmer;
    synth::Noise noise(29);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += shimmer.step(noise.next(), 9000.0, 0.6).high * 0.5f * static_cast<float>(std::exp(-i / kRate * 2.5));
    synth::normalise(b, 0.9);
    synth::fadeOut(b, 0.3);
    return fromBuffer("crash", b, kDrumRoot);
}

// Noise swelling over two seconds through a rising band-pass: the build-up sweep.
Instrument riser() {
    Buffer b(synth::samplesFor(2.0));
    synth::Noise noise(31);
    synth::StateVariableFilter filter;
    for (size_t i = 0; i < b.size(); ++i) {
        const double x = static_cast<double>(i) / b.size();
        const double cutoff = 400.0 * std::pow(25.0, x);
        b[i] = static_cast<float>(filter.step(noise.next(), cutoff, 2.5).band * x * x);
    }
    synth::normalise(b, 0.9);
    synth::fadeOut(b, 0.02);
    return fromBuffer("riser", b, kDrumRoot);
}

// Two-pole low-pass magnitude, the shape every pitched voice is filtered with.
double lowPass(double frequency, double cutoff) {
    const double x = frequency / cutoff;
    return 1.0 / std::sqrt(1.0 + x * x * x * x);
}

// A plucked saw with a closing filter; after half a second the spectrum holds
// still and one whole second loops (110 Hz partials: the loop is seamless).
Instrument bass() {
    const double root = 110.0;  // A2
    const auto partials = synth::harmonics(root, 8000.0, 0.3);
    const double holdAt = 0.5;
    Buffer b = synth::additive(partials, synth::samplesFor(holdAt + 1.0), [&](int p, double t) {
        const double cutoff = 320.0 + 2600.0 * std::exp(-std::min(t, holdAt) * 10.0);
        const double subBoost = p == 0 ? 1.6 : 1.0;
        return subBoost * lowPass(partials[p].frequency, cutoff) / (p + 1);
    });
    synth::softClip(b, 1.4);
    synth::normalise(b, 0.95);
    Instrument ins = fromBuffer("bass", b, 45.0);
    ins.loop = true;
    ins.loopStart = synth::samplesFor(holdAt);
    ins.loopLength = synth::samplesFor(1.0);
    ins.volumeEnvelope = sustainThenRelease(0, 3);
    return ins;
}

// Five detuned saws, gently low-passed; half-hertz detunes loop in two seconds.
Instrument padSound(const char* name) {
    std::vector<synth::Partial> partials;
    std::vector<double> weights;
    int voice = 0;
    for (double detune : {-1.5, -0.5, 0.0, 0.5, 1.5}) {
        for (const synth::Partial& p : synth::harmonics(440.0 + detune, 7000.0, 0.7 + voice * 1.3)) {
            const int k = static_cast<int>(std::lround(p.frequency / (440.0 + detune)));
            partials.push_back(p);
            weights.push_back(lowPass(p.frequency, 1800.0) / k);
        }
        ++voice;
    }
    Buffer b = synth::additive(partials, synth::samplesFor(2.0), [&](int p, double) { return weights[p]; });
    synth::normalise(b, 0.95);
    Instrument ins = fromBuffer(name, b, 69.0);
    ins.loop = true;
    ins.loopLength = static_cast<std::uint32_t>(b.size());
    return ins;
}

Instrument pad() {
    Instrument ins = padSound("pad");
    ins.volumeEnvelope = sustainThenRelease(10, 50);
    return ins;
}

// The pad's sound struck hard and let go at once: a chord hit on the beat.
Instrument stab() {
    Instrument ins = padSound("stab");
    ins.volumeEnvelope.points = {{0, 64}, {3, 44}, {10, 12}, {16, 0}};
    return ins;
}

// Melodies climb up to about three and a half times the pitch their samples
// hold; partials stop low enough that even there they stay below 20 kHz
// instead of folding back as alias tones.
constexpr double kPitchedTop = 5600.0;

// A bright pulse-like lead with two voices a hertz apart and a delayed vibrato.
Instrument lead() {
    std::vector<synth::Partial> partials;
    std::vector<double> weights;
    for (double f0 : {440.0, 441.0}) {
        for (const synth::Partial& p : synth::harmonics(f0, kPitchedTop, f0 * 0.01)) {
            const int k = static_cast<int>(std::lround(p.frequency / f0));
            // A 30 % pulse: harmonic k has weight sin(pi k 0.3) / k.
            partials.push_back(p);
            weights.push_back(std::fabs(std::sin(M_PI * k * 0.3)) / k * lowPass(p.frequency, 3500.0));
        }
    }
    Buffer b = synth::additive(partials, synth::samplesFor(1.0), [&](int p, double) { return weights[p]; });
    synth::normalise(b, 0.95);
    Instrument ins = fromBuffer("lead", b, 69.0);
    ins.loop = true;
    ins.loopLength = static_cast<std::uint32_t>(b.size());
    ins.volumeEnvelope = sustainThenRelease(1, 8);
    ins.vibrato = AutoVibrato{0, 40, 6, 12};
    return ins;
}

// A short plucked string for the arpeggios: bright, then quickly dull.
Instrument pluck() {
    const auto partials = synth::harmonics(440.0, kPitchedTop, 0.9);
    Buffer b = synth::additive(partials, synth::samplesFor(0.7), [&](int p, double t) {
        const double cutoff = 900.0 + 5000.0 * std::exp(-t * 18.0);
        return lowPass(partials[p].frequency, cutoff) / (p + 1) * std::exp(-t * 6.0);
    });
    synth::normalise(b, 0.95);
    synth::fadeOut(b, 0.05);
    Instrument ins = fromBuffer("pluck", b, 69.0);
    ins.volumeEnvelope = sustainThenRelease(0, 6);
    return ins;
}

// A soft electric-piano bell: two FM pairs, one bright and quick, one warm
// and long. It holds A5, near the middle of the tunes it plays.
Instrument bell() {
    Buffer b(synth::samplesFor(2.5));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        const double strike = 2.2 * std::exp(-t * 9.0);
        const double bright = std::sin(kTau * 880.0 * t + strike * std::sin(kTau * 3080.0 * t)) * std::exp(-t * 4.0);
        const double warm = std::sin(kTau * 880.0 * t + 0.8 * std::exp(-t * 2.0) * std::sin(kTau * 880.0 * t)) *
                            std::exp(-t * 1.6);
        b[i] = static_cast<float>(0.35 * bright + 0.65 * warm);
    }
    synth::normalise(b, 0.95);
    synth::fadeOut(b, 0.2);
    Instrument ins = fromBuffer("bell", b, 81.0);
    ins.volumeEnvelope = sustainThenRelease(0, 20);
    return ins;
}

// The same sound rising from silence over its first 20 ms (40 ms as the
// opening plays it, an octave below the sample's pitch) on a half cosine.
Instrument softStart(Instrument ins) {
    const size_t ramp = std::min<size_t>(synth::samplesFor(0.02), ins.sample.size());
    for (size_t i = 0; i < ramp; ++i)
        ins.sample[i] = static_cast<std::int16_t>(
            std::lround(ins.sample[i] * (0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / ramp))));
    ins.name += " soft start";
    return ins;
}

}  // namespace

std::vector<Instrument> makeInstruments() {
    std::vector<Instrument> all = {kick(), snare(), clap(), closedHat(), openHat(), crash(),
                                   riser(), bass(), pad(), stab(), lead(), pluck(), bell()};
    all.push_back(softStart(all[kBass - 1]));
    all.push_back(softStart(all[kPluck - 1]));
    if (all.size() != kPluckSoftStart) throw std::logic_error("instrument list and InstrumentId disagree");
    return all;
}

}  // namespace content
