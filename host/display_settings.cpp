/*
 * Assigning a fresh object restores every default, accepted_ included; accepting a choice copies
 * it over, fixes the colour depth at 32 bits and sets accepted_.
 */
#include "host/display_settings.h"

void DisplaySettings::resetDefaults() { *this = DisplaySettings(); }

void DisplaySettings::accept(const Choice& choice) {
    width_ = choice.width;
    height_ = choice.height;
    bitsPerPixel_ = 32;
    fullscreen_ = choice.fullscreen;
    sound_ = choice.sound;
    alwaysOnTop_ = choice.alwaysOnTop;
    seventhFlag_ = choice.alwaysOnTop;
    fsaa_ = choice.fsaa;
    aspectIndex_ = choice.aspectIndex;
    accepted_ = true;
}
