// The path emitter's one drawing entry: its living particles as one batch of
// viewer-facing quads from client-side arrays, one texture bind per cloud.
#include <SDL2/SDL_opengl.h>

#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "geometry/path_emitter.h"
#include "toolkit/view_axes.h"

using namespace KORVANE_BRENVALIS;

namespace {
// Shared by every emitter: they draw one after another on the one thread,
// and the drawing layer copies client arrays when the draw is issued. Sized once.
std::vector<ParticleVertex>& quadScratch() {
    static std::vector<ParticleVertex> scratch(PathEmitter::maxVertices);
    return scratch;
}
}  // namespace

void PathEmitter::drawParticles(float alpha) const {
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture(textureName)->getID()));

    Vector3 right, up, back;
    modelViewAxes(right, up, back);
    ParticleVertex* vertices = quadScratch().data();
    // While the layer discards, only the last vertex's colour and coordinate
    // stay with it, so only the last quad is made.
    const int count = dlIsDiscarding() ? writeLastQuad(right, up, alpha, vertices)
                                       : writeQuads(right, up, alpha, vertices);
    if (count == 0) return;

    DlClientArrays arrays;
    arrays.positions = &vertices->x;
    arrays.positionStride = sizeof(ParticleVertex);
    arrays.colours = &vertices->r;
    arrays.colourStride = sizeof(ParticleVertex);
    arrays.texCoords = &vertices->s;
    arrays.texCoordStride = sizeof(ParticleVertex);
    dlDrawArrays(DL_QUADS, arrays, 0, count);
}
