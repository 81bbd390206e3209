// show_objects.h: the program-wide objects every scene may reach.
// Created by the host's start-up in a fixed order and released by its
// shutdown in reverse; scenes never create or delete them.
#pragma once

#include "engine/brenvalis.h"
#include "toolkit/beat_clock.h"
#include "toolkit/bitmap_font.h"

// The background of every frame: the music's grey for 20 s, then white.
extern KORVANE_BRENVALIS::Vector3 clearColour;
// Beat fractions of the music at 160 and 115 beats per minute.
extern BeatClock* beatClock160;
extern BeatClock* beatClock115;
// All text of the show, from "font5.png"; kept until the process ends.
extern BitmapFont* textFont;
