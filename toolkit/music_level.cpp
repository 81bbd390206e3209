/*
 * Sums the engine's spectrum into one figure, scaled but not clamped to a range.
 */
#include "toolkit/music_level.h"

#include "engine/brenvalis.h"

float musicLevel() {
    float spectrum[512];
    KORVANE_BRENVALIS::brvGetSpectrum(spectrum, 512);
    float sum = 0.0f;
    for (int bin = 0; bin < 511; ++bin) sum += spectrum[bin];
    return sum * 0.03125f;
}
