/*
 * Compares each phase with the previous tick's to find new beats; tempo and offset may change
 * between ticks.
 */
#include "toolkit/beat_clock.h"

#include "engine/brenvalis.h"

int BeatClock::period() const { return static_cast<int>(60000000.0f / bpm); }

float BeatClock::tick() {
    const int beatLength = period();
    const int position = KORVANE_BRENVALIS::brvGetModulePosition();
    beatFlag = false;
    // Position 400 at 160 bpm, offset 0, gives 400000 % 375000 = 25000.
    const int phase = (offset + position * 1000) % beatLength;
    if (phase < lastPhase) {
        beatFlag = true;
        ++beatCount;
    }
    lastPhase = phase;
    return static_cast<float>(beatLength - phase) / static_cast<float>(beatLength);
}

void BeatClock::clear() {
    bpm = 0.0f;
    offset = 0;
    beatCount = 0;
    lastPhase = 0;
}
