// show_clock.h: the show's position in milliseconds, one snapshot per frame.
//
// Three ways to drive it:
//  - free running: a monotonic wall clock;
//  - slaved to the music: the wall clock, gently pulled towards the position
//    the music reports, so frames see neither audio-buffer-sized jumps nor
//    backward steps (fixed-step animation adds the size of every change, so a
//    clock that jitters backwards would speed it up); after a stall (the
//    process stopped, the machine suspended) it takes the music's position
//    at once, since the music stood still too;
//  - manual: the position is set from outside (offline rendering).
// Between seeks the position never decreases; a seek never goes below 0.
// Pure logic: the caller passes the wall-clock time in.
#pragma once

#include <optional>

namespace KORVANE_BRENVALIS {

class ShowClock {
public:
    // Further apart than this, the clock jumps to the music instead of slewing.
    static constexpr double kSnapDistanceMs = 250.0;
    // The share of the distance to the music closed on each update.
    static constexpr double kSlewRate = 0.05;
    // Frames further apart than this are a stall, not a slow frame.
    static constexpr double kStallMs = 250.0;

    void start(double wallMs);
    void update(double wallMs, std::optional<double> musicMs);
    void seek(double deltaMs, double wallMs);
    void useManual();
    void setManualPosition(double positionMs);

    double position() const { return snapshot; }
    bool isManual() const { return manual; }

private:
    double snapshot = 0.0;
    double lastWallMs = 0.0;
    double manualPosition = 0.0;
    bool manual = false;
};

}  // namespace KORVANE_BRENVALIS
