// program_pictures.h: the banner and the icon, drawn with Cairo in the
// show's sunny cartoon style (a smiling sun over green hills).
#pragma once

#include <cairo.h>

namespace embedded_art {

// 315 x 100: sky, smiling sun, clouds, hills and the name of the show.
// The caller owns the surface (cairo_surface_destroy).
cairo_surface_t* drawBanner();
// size x size with a transparent background; 32 and 16 are the sizes used.
cairo_surface_t* drawIcon(int size);

}  // namespace embedded_art
