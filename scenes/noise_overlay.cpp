#include "scenes/noise_overlay.h"

#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "toolkit/random.h"

using namespace KORVANE_BRENVALIS;

namespace {
const char* const kGrainPictures[3] = {"noise1.jpg", "noise2.jpg", "noise3.jpg"};
}

std::vector<const char*> NoiseOverlay::pictures() const {
    return {std::begin(kGrainPictures), std::end(kGrainPictures)};
}

GrainFrame nextGrainFrame(float alpha) {
    GrainFrame frame;
    frame.opacity = (random01() * 0.8f + 0.2f) * alpha * 0.2f;
    frame.picture = randomInt() % 3;
    frame.v = random01();
    frame.u = random01();
    frame.flipV = randomInt() % 2 == 0;
    frame.flipH = randomInt() % 2 == 0;
    return frame;
}

// Drawn every frame, even while invisible, so the generator advances by six
// values per frame whatever the fade.
void NoiseOverlay::render(float, float alpha) {
    dlEnable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const GrainFrame frame = nextGrainFrame(alpha);
    dlColor4f(1, 1, 1, frame.opacity);
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture(kGrainPictures[frame.picture])->getID()));
    drawNoiseQuad(frame.flipH, frame.flipV, frame.u, frame.v);
}

// t grows downwards on screen, so unflipped the picture stands upright.
void NoiseOverlay::drawNoiseQuad(bool flipH, bool flipV, float u, float v) {
    // The quad runs one whole picture on from (u, v), so the grain tiles; the
    // engine clamps pictures at their edges.
    dlTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    dlTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
    dlDepthMask(false);
    brvPerspective2D(1, 1);
    dlLoadIdentity();
    const float sLeft = flipH ? u + 1 : u;
    const float sRight = flipH ? u : u + 1;
    const float tBottom = flipV ? v : v + 1;
    const float tTop = flipV ? v + 1 : v;
    dlBegin(DL_QUADS);
        dlTexCoord2f(sLeft, tBottom);
        dlVertex2f(0, 0);
        dlTexCoord2f(sRight, tBottom);
        dlVertex2f(1, 0);
        dlTexCoord2f(sRight, tTop);
        dlVertex2f(1, 1);
        dlTexCoord2f(sLeft, tTop);
        dlVertex2f(0, 1);
    dlEnd();
    dlDepthMask(true);
    brvPerspective3D();
    dlLoadIdentity();
}
