// turned_square.h: the picture the multisampling checks compare, a white
// square turned by 30 degrees on black, 24 pixels a side, centred in a
// width x height view, drawn through the drawing layer. The caller sets a
// projection of one unit per pixel.
#pragma once

#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"

inline void drawTurnedSquareOnBlack(int width, int height) {
    dlClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlTranslatef(width / 2.0f, height / 2.0f, 0.0f);
    dlRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    dlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    dlBegin(DL_QUADS);
        dlVertex2f(-12.0f, -12.0f);
        dlVertex2f(12.0f, -12.0f);
        dlVertex2f(12.0f, 12.0f);
        dlVertex2f(-12.0f, 12.0f);
    dlEnd();
}
