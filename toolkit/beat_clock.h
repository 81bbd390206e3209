// beat_clock.h: a beat fraction locked to the music position at one tempo.
//
// Call tick() once per frame: it reads the show's music position, so seeking
// moves the clock with the show; it keeps no clock of its own. beatFlag says
// whether that tick started a new beat (the phase went down: a wrap, or a
// backwards seek) and beatCount counts such ticks.
#pragma once

class BeatClock {
public:
    float bpm;
    int offset;  // phase offset in microseconds
    int beatCount = 0;
    int lastPhase = 0;  // microseconds
    bool beatFlag = false;

    BeatClock(float bpm, int offset) : bpm(bpm), offset(offset) {}
    BeatClock(const BeatClock&) = delete;
    BeatClock& operator=(const BeatClock&) = delete;
    ~BeatClock() { clear(); }

    // 1 at the start of a beat, falling linearly towards 0 before the next.
    float tick();
    // Microseconds per beat, truncated: 375000 at 160 bpm, 521739 at 115.
    int period() const;
    // Zeroes the tempo, offset, count and phase; the host does this at shutdown.
    void clear();
};
