#include "tools/content/stand_in_song.h"

#include <cmath>
#include <cstdint>

#include "tools/content/xm_writer.h"

namespace content {

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kChannels = 4;
constexpr std::uint8_t kKick = 1, kHat = 2, kBass = 3;
constexpr std::uint8_t kSetTempo = 0x0f;

// A sample synthesised at 44100 Hz plays at its own pitch on C-4 with these.
void tuneTo44100(Instrument& ins) {
    ins.relativeNote = 29;
    ins.finetune = -27;
}

Instrument kickDrum() {
    Instrument ins;
    ins.name = "kick";
    double phase = 0.0;
    for (int i = 0; i < 11025; ++i) {
        const double t = i / kSampleRate;
        phase += 2.0 * M_PI * (45.0 + 110.0 * std::exp(-t * 30.0)) / kSampleRate;
        ins.sample.push_back(static_cast<std::int16_t>(26000.0 * std::exp(-t * 9.0) * std::sin(phase)));
    }
    tuneTo44100(ins);
    return ins;
}

Instrument hiHat() {
    Instrument ins;
    ins.name = "hat";
    std::uint32_t noise = 12345;
    for (int i = 0; i < 3000; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 16) / 32768.0 - 1.0;
        ins.sample.push_back(static_cast<std::int16_t>(9000.0 * std::exp(-i / 500.0) * white));
    }
    tuneTo44100(ins);
    return ins;
}

// One cycle-exact looped saw at 8363 / 64 Hz per sample step on C-4.
Instrument bass() {
    Instrument ins;
    ins.name = "bass";
    for (int i = 0; i < 64; ++i) ins.sample.push_back(static_cast<std::int16_t>((i - 32) * 500));
    ins.loop = true;
    ins.loopLength = 64;
    ins.volume = 40;
    ins.relativeNote = 12;
    return ins;
}

// Four rows to a beat at speed 6, so the tracker's BPM is the music's tempo.
Pattern groove(int tempo, std::uint8_t bassNote) {
    Pattern p;
    p.rows = 64;
    p.cells.resize(p.rows * kChannels);
    for (int row = 0; row < p.rows; ++row) {
        Cell* line = &p.cells[row * kChannels];
        if (row % 4 == 0) line[0] = Cell{49, kKick, 0, 0, 0};
        if (row % 4 == 2) line[1] = Cell{49, kHat, 0, 0, 0};
        if (row % 8 == 0) line[2] = Cell{static_cast<std::uint8_t>(bassNote + (row % 32 ? 0 : 5)), kBass, 0, 0, 0};
    }
    p.cells[3] = Cell{0, 0, 0, kSetTempo, static_cast<std::uint8_t>(tempo)};
    return p;
}

}  // namespace

// 160 BPM for 24 s (64 beats), then 115 BPM: 24 s is a beat of both grids.
void writeStandInSong(const std::string& path) {
    Module m;
    m.name = "quorvel stand-in";
    m.channels = kChannels;
    m.speed = 6;
    m.bpm = 160;
    m.instruments = {kickDrum(), hiHat(), bass()};
    m.patterns = {groove(160, 25), groove(115, 30)};
    for (int i = 0; i < 4; ++i) m.orders.push_back(0);
    for (int i = 0; i < 24; ++i) m.orders.push_back(1);
    writeModule(m, path);
}

}  // namespace content
