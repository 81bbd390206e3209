#include "scenes/noise_overlay.h"

#include <SDL2/SDL_opengl.h>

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
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const GrainFrame frame = nextGrainFrame(alpha);
    glColor4f(1, 1, 1, frame.opacity);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(brvGetTexture(kGrainPictures[frame.picture])->getID()));
    drawNoiseQuad(frame.flipH, frame.flipV, frame.u, frame.v);
}

// t grows downwards on screen, so unflipped the picture stands upright.
void NoiseOverlay::drawNoiseQuad(bool flipH, bool flipV, float u, float v) {
    // The quad runs one whole picture on from (u, v), so the grain tiles; the
    // engine clamps pictures at their edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    brvPerspective2D(1, 1);
    glLoadIdentity();
    const float sLeft = flipH ? u + 1 : u;
    const float sRight = flipH ? u : u + 1;
    const float tBottom = flipV ? v : v + 1;
    const float tTop = flipV ? v + 1 : v;
    glBegin(GL_QUADS);
        glTexCoord2f(sLeft, tBottom);
        glVertex2f(0, 0);
        glTexCoord2f(sRight, tBottom);
        glVertex2f(1, 0);
        glTexCoord2f(sRight, tTop);
        glVertex2f(1, 1);
        glTexCoord2f(sLeft, tTop);
        glVertex2f(0, 1);
    glEnd();
    glDepthMask(GL_TRUE);
    brvPerspective3D();
    glLoadIdentity();
}
