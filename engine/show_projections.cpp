/*
 * Each function replaces the draw layer's projection matrix outright, so calls do not accumulate
 * and the last one made decides the view.
 */
#include "engine/show_projections.h"

#include <cmath>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"

namespace KORVANE_BRENVALIS {

void loadShowPerspective(int pictureWidth, int pictureHeight) {
    constexpr double kFieldOfViewDegrees = 60.0, kNear = 0.1, kFar = 1000.0;
    const double aspect = pictureHeight > 0 ? static_cast<double>(pictureWidth) / pictureHeight : 4.0 / 3.0;
    // Dividing by 360 halves the angle and converts it to radians: 0.1 times tan 30° is about
    // 0.0577.
    const double top = kNear * std::tan(kFieldOfViewDegrees * M_PI / 360.0);
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlFrustum(-top * aspect, top * aspect, -top, top, kNear, kFar);
    dlMatrixMode(DL_MODELVIEW);
}

void brvPerspective2D(int width, int height) {
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    dlMatrixMode(DL_MODELVIEW);
}

}  // namespace KORVANE_BRENVALIS
