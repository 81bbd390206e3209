/*
 * Turns movement of the music position into waiting time for steps.
 */
#include "toolkit/interval_timer.h"

#include <cstdlib>

#include "engine/brenvalis.h"

void IntervalTimer::advance() {
    const int position = KORVANE_BRENVALIS::brvGetModulePosition();
    // The first call measures from position 0.
    delta = std::abs(position - lastPosition);
    lastPosition = position;
    accumulator += delta;
    if (accumulator > interval * maxSteps) accumulator = interval * maxSteps;
}
