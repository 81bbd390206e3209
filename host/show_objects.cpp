/*
 * Storage for the background colour, chosen anew before each clear.
 */
#include "host/show_objects.h"

KORVANE_BRENVALIS::Vector3 clearColour;
