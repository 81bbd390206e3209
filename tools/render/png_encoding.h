// png_encoding.h: a frame read back from OpenGL as the bytes of a PNG file.
//
// The frame is RGBA with its rows bottom-up, as glReadPixels gives them; the
// picture comes out top-down and opaque, as it looked on screen. Nothing is
// written to disk here: the caller puts the bytes into a PendingFile.
#pragma once

#include <vector>

std::vector<unsigned char> encodePng(const unsigned char* bottomUpRgba, int width, int height);
