// xm_writer.h: writes a FastTracker 2 extended module (.xm).
//
// Build a Module in memory (orders, patterns of rows, instruments with one
// 16-bit sample each) and write it with writeModule. Linear frequency table.
// Instruments may carry a volume envelope, a fadeout and an auto-vibrato.
// Limits: one sample per instrument, no panning envelope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Cell {
    std::uint8_t note = 0;        // 1..96, 97 = key off, 0 = none
    std::uint8_t instrument = 0;  // 1-based, 0 = none
    std::uint8_t volume = 0;      // volume column byte (0x10..0x50 = set volume), 0 = none
    std::uint8_t effect = 0;
    std::uint8_t effectParam = 0;
};

struct Pattern {
    int rows = 64;
    std::vector<Cell> cells;  // rows x channels, row-major
};

// A volume envelope: points of (tick, volume 0..64); with a sustain point the
// envelope holds there until key off, then runs on to its last point.
struct Envelope {
    struct Point {
        std::uint16_t tick;
        std::uint16_t volume;
    };
    std::vector<Point> points;  // at most 12, ticks rising
    int sustainPoint = -1;      // index into points, -1 = none
};

struct AutoVibrato {
    std::uint8_t type = 0;  // 0 sine
    std::uint8_t sweep = 0;
    std::uint8_t depth = 0;
    std::uint8_t rate = 0;
};

struct Instrument {
    std::string name;
    Envelope volumeEnvelope;       // no points = envelope off
    std::uint16_t fadeout = 0;     // volume fall per tick after key off (0..4095)
    AutoVibrato vibrato;
    std::vector<std::int16_t> sample;
    bool loop = false;
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 0;
    std::uint8_t volume = 64;
    std::int8_t relativeNote = 0;  // semitones; 0 plays the sample at 8363 Hz for C-4
    std::int8_t finetune = 0;
    std::uint8_t panning = 128;
};

struct Module {
    std::string name;
    int channels = 8;
    int speed = 6;
    int bpm = 125;
    std::vector<std::uint8_t> orders;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;
};

std::vector<std::uint8_t> encodeModule(const Module& module);
// Throws std::runtime_error naming the file when it cannot be written.
void writeModule(const Module& module, const std::string& path);

}  // namespace content
