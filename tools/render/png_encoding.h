// png_encoding.h: a frame read back from OpenGL as the bytes of a PNG file.
//
// The frame is RGBA with its rows bottom-up, as glReadPixels gives them; the
// picture comes out top-down as 8-bit RGB, as it looked on screen (the
// frame's alpha is the scenes' bookkeeping, not transparency). Nothing is
// written to disk here: the caller puts the bytes into a PendingFile.
//
// `level` is zlib's, 0 (stored) to 9 (smallest). Every call stands alone, so
// several threads may encode at once.
#pragma once

#include <vector>

std::vector<unsigned char> encodePng(const unsigned char* bottomUpRgba, int width, int height, int level);
