// The mirrored rectangles and projection of a window drawn upside down.
#include "draw/upside_down_window.h"

DlRectangle dlUpsideDownRectangle(const DlRectangle& rectangle, int windowHeight) {
    return {rectangle.x, windowHeight - rectangle.y - rectangle.height, rectangle.width, rectangle.height};
}

// Clip-space y is the second row: m[column * 4 + 1].
DlMatrix dlUpsideDownProjection(const DlMatrix& projection) {
    DlMatrix flipped = projection;
    for (int column = 0; column < 4; ++column) flipped.m[column * 4 + 1] = -flipped.m[column * 4 + 1];
    return flipped;
}
