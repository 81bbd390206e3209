// show_objects.h: the program-wide objects every scene may reach.
// Created by the host's start-up in a fixed order and released by its
// shutdown in reverse; scenes never create or delete them.
#pragma once

#include "engine/brenvalis.h"

// The background of every frame: the music's grey for 20 s, then white.
extern KORVANE_BRENVALIS::Vector3 clearColour;
