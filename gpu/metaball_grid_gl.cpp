// Draws the metaball surface in immediate mode: white, one glBegin/glEnd per
// triangle, the unnormalised gradient as each vertex's normal.
#include <SDL2/SDL_opengl.h>

#include "gpu/metaball_grid.h"

namespace {

class ImmediateModeSink : public SurfaceSink {
public:
    void beginCell() override { glColor3f(1.0f, 1.0f, 1.0f); }
    void triangle(const GridPoint& a, const GridPoint& b, const GridPoint& c) override {
        glBegin(GL_TRIANGLES);
            vertex(a);
            vertex(b);
            vertex(c);
        glEnd();
    }

private:
    static void vertex(const GridPoint& p) {
        glNormal3f(p.nx, p.ny, p.nz);
        glVertex3f(p.x, p.y, p.z);
    }
};

}  // namespace

void MetaballGrid::polygonize() {
    ImmediateModeSink sink;
    polygonize(sink);
}
