#include <SDL2/SDL_opengl.h>

#include "scenes/night_sky_scene.h"
#include "toolkit/shaping.h"

using namespace KORVANE_BRENVALIS;

void NightSkyScene::render(float, float) {}

void NightSkyScene::drawOnTop(float pos, float) {
    const float veil = linearRamp(pos, 0.87f, 0.97f);
    if (veil <= 0.0001f) return;
    brvPerspective2D(1, 1);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, veil);
    glBegin(GL_QUADS);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(1.0f, 0.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(0.0f, 1.0f);
    glEnd();
    brvPerspective3D();
    glLoadIdentity();
}
