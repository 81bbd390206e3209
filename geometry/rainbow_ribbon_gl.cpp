// The rainbow ribbon's one drawing entry: five triangle strips in the unit
// space from client-side arrays.
#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "geometry/rainbow_ribbon.h"

using namespace KORVANE_BRENVALIS;

namespace {
// Shared by every ribbon: the drawing layer copies client arrays when the draw is issued.
RibbonVertex stripeScratch[RainbowRibbon::maxStripeVertices];
}  // namespace

void RainbowRibbon::drawRibbon(float pos, float alpha) {
    // While the layer discards, a stripe leaves only its last colour behind,
    // which the edges do not change: they are laid again when a frame is drawn.
    const RibbonShape visible = extent(pos);
    if (!dlIsDiscarding()) layEdges(pos);

    brvPerspective2D(1, 1);
    dlLoadIdentity();
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_TEXTURE_2D);
    dlDepthMask(false);

    if (visible.segments > 0) {
        for (int k = 0; k < stripeCount; ++k) {
            const int count = writeStripe(k, visible, alpha, stripeScratch);
            DlClientArrays arrays;
            arrays.positions = &stripeScratch->x;
            arrays.positionStride = sizeof(RibbonVertex);
            arrays.colours = &stripeScratch->r;
            arrays.colourStride = sizeof(RibbonVertex);
            dlDrawArrays(DL_TRIANGLE_STRIP, arrays, 0, count);
        }
    }

    dlDepthMask(true);
    brvPerspective3D();
    dlLoadIdentity();
}
