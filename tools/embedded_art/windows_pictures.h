// windows_pictures.h: the banner and the icon as the files a Windows resource
// script includes: a 24-bit BMP and an ICO of 32-bit images.
//
// Both take straight (not premultiplied) pixels, top row first, as
// quorvel-embedded-art holds them; both formats store the bottom row first.
// Only what the resources need: no palettes, no compression, no PNG entries.
#pragma once

#include <cstdint>
#include <vector>

namespace embedded_art {

struct StraightPixels {
    int width;
    int height;
    int bytesPerPixel;  // 3: RGB, 4: RGBA
    std::vector<unsigned char> bytes;
};

using FileBytes = std::vector<std::uint8_t>;

// A BMP file of an RGB picture: BITMAPFILEHEADER, BITMAPINFOHEADER, BGR rows
// padded to four bytes.
FileBytes bmpFile(const StraightPixels& rgb);

// An ICO file holding each RGBA picture, in the order given, as a 32-bit
// BGRA image with its AND mask (set where a pixel is fully transparent, for
// the programs that still read it). Each picture is at most 256 x 256.
FileBytes icoFile(const std::vector<StraightPixels>& rgbaPictures);

}  // namespace embedded_art
