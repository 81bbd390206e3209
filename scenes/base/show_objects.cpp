/*
 * Storage for the shared objects; the pointers stay null until start-up creates them.
 */
#include "scenes/base/show_objects.h"

KORVANE_BRENVALIS::Vector3 clearColour;
BeatClock* beatClock160 = nullptr;
BeatClock* beatClock115 = nullptr;
BitmapFont* textFont = nullptr;
