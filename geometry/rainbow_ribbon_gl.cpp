// The rainbow ribbon's one GL entry: five triangle strips in the unit space
// from client-side arrays. The arrays are read from client memory: no array
// buffer may be bound.
#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"
#include "geometry/rainbow_ribbon.h"

using namespace KORVANE_BRENVALIS;

namespace {
// Shared by every ribbon: GL copies client arrays when the draw is issued.
RibbonVertex stripeScratch[RainbowRibbon::maxStripeVertices];
}  // namespace

void RainbowRibbon::drawRibbon(float pos, float alpha) {
    const RibbonShape visible = shape(pos);

    brvPerspective2D(1, 1);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);

    if (visible.segments > 0) {
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        for (int k = 0; k < stripeCount; ++k) {
            const int count = writeStripe(k, visible, alpha, stripeScratch);
            glColorPointer(4, GL_FLOAT, sizeof(RibbonVertex), &stripeScratch->r);
            glVertexPointer(3, GL_FLOAT, sizeof(RibbonVertex), &stripeScratch->x);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }

    glDepthMask(GL_TRUE);
    brvPerspective3D();
    glLoadIdentity();
}
