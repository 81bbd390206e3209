/*
 * Hands the large icon's pixels, width and height to the engine.
 */
#include "host/window_icon.h"

#include "engine/brenvalis.h"
#include "host/program_art.h"

void giveShowWindowTheProgramIcon() {
    KORVANE_BRENVALIS::brvSetWindowIcon(largeIconPicture.pixels, largeIconPicture.width, largeIconPicture.height);
}
