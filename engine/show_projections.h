// show_projections.h: the show's two projections, the same on every platform
// so that every platform draws the same frames.
//
// Each window's brvPerspective3D loads the perspective with its own picture's
// size; brvPerspective2D needs no window. Both leave the modelview matrix
// current, as the scenes expect.
#pragma once

namespace KORVANE_BRENVALIS {

// A 60-degree vertical field of view from 0.1 to 1000 units; a picture with no
// height yet gets the 4:3 shape.
void loadShowPerspective(int pictureWidth, int pictureHeight);

}  // namespace KORVANE_BRENVALIS
