// turned_square.h: the picture the multisampling checks compare, a white
// square turned by 30 degrees on black, 24 pixels a side, centred in a
// width x height view. The caller sets a projection of one unit per pixel.
#pragma once

#include <SDL2/SDL_opengl.h>

inline void drawTurnedSquareOnBlack(int width, int height) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(width / 2.0f, height / 2.0f, 0.0f);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
        glVertex2f(-12.0f, -12.0f);
        glVertex2f(12.0f, -12.0f);
        glVertex2f(12.0f, 12.0f);
        glVertex2f(-12.0f, 12.0f);
    glEnd();
}
