// upside_down_window.h: what drawing the window upside down changes, worked
// out without the driver.
//
// What it is for: Mesa keeps a window's rows top row first and a
// framebuffer's bottom row first, so the same drawing samples one as the
// mirror image of the other: multisampled edges and pixel-centre ties come
// out different. Where the window's own layout cannot be had (the web page's
// canvas is a framebuffer), the layer draws the window upside down into a
// framebuffer (dlDrawWindowUpsideDown) and the engine copies it into the
// window top to bottom: every sample then falls where a top-row-first
// window's would. These are the sums: the viewport and scissor mirrored, and
// the projection that lands each vertex mirrored in clip space.
//
// What it does not do: no driver calls. Both mirror exactly (a negation and
// an integer subtraction), so nothing drawn moves by a rounding.
#pragma once

#include "draw/matrix_stack.h"

struct DlRectangle {
    int x, y, width, height;  // lower-left corner, in the window's pixels
};

// The rectangle of a window `windowHeight` pixels tall, as it lies in the
// same window drawn upside down.
DlRectangle dlUpsideDownRectangle(const DlRectangle& rectangle, int windowHeight);

// What `projection` draws, upside down: clip-space y negated.
DlMatrix dlUpsideDownProjection(const DlMatrix& projection);
