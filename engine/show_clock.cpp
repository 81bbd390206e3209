#include "engine/show_clock.h"

#include <algorithm>

namespace KORVANE_BRENVALIS {

void ShowClock::start(double wallMs) {
    snapshot = manual ? manualPosition : 0.0;
    lastWallMs = wallMs;
}

void ShowClock::update(double wallMs, std::optional<double> musicMs) {
    if (manual) {
        snapshot = manualPosition;
        return;
    }
    const double wallStepMs = std::max(0.0, wallMs - lastWallMs);
    lastWallMs = wallMs;
    // So long between frames the process itself stood still, and the music
    // with it: the wall clock's step says nothing about where the show is.
    if (musicMs && wallStepMs > kStallMs) {
        snapshot = std::max(snapshot, *musicMs);
        return;
    }
    const double predicted = snapshot + wallStepMs;
    double next = predicted;
    if (musicMs) {
        const double error = *musicMs - predicted;
        next = error > kSnapDistanceMs ? *musicMs : predicted + error * kSlewRate;
    }
    snapshot = std::max(snapshot, next);
}

void ShowClock::seek(double deltaMs, double wallMs) {
    snapshot = std::max(0.0, snapshot + deltaMs);
    // Without this a manual clock would fall back at the next update.
    manualPosition = snapshot;
    lastWallMs = wallMs;
}

void ShowClock::useManual() { manual = true; }

void ShowClock::setManualPosition(double positionMs) { manualPosition = std::max(0.0, positionMs); }

}  // namespace KORVANE_BRENVALIS
