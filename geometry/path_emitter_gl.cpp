// The path emitter's one GL entry: its living particles as one batch of
// viewer-facing quads from client-side arrays, one texture bind per cloud.
// The arrays are read from client memory: no array buffer may be bound.
#include <SDL2/SDL_opengl.h>

#include <vector>

#include "engine/brenvalis.h"
#include "geometry/path_emitter.h"
#include "toolkit/view_axes.h"

using namespace KORVANE_BRENVALIS;

namespace {
// Shared by every emitter: they draw one after another on the one thread,
// and GL copies client arrays when the draw is issued. Sized once.
std::vector<ParticleVertex>& quadScratch() {
    static std::vector<ParticleVertex> scratch(PathEmitter::maxVertices);
    return scratch;
}
}  // namespace

void PathEmitter::drawParticles(float alpha) const {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(brvGetTexture(textureName)->getID()));

    Vector3 right, up, back;
    modelViewAxes(right, up, back);
    ParticleVertex* vertices = quadScratch().data();
    const int count = writeQuads(right, up, alpha, vertices);
    if (count == 0) return;

    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(ParticleVertex), &vertices->s);
        glColorPointer(4, GL_FLOAT, sizeof(ParticleVertex), &vertices->r);
        glVertexPointer(3, GL_FLOAT, sizeof(ParticleVertex), &vertices->x);
        glDrawArrays(GL_QUADS, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
