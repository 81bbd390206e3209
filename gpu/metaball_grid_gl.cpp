// Draws the metaball surface through the drawing layer: white, one
// dlBegin/dlEnd per triangle, the unnormalised gradient as each vertex's normal.
#include "draw/draw_layer.h"
#include "gpu/metaball_grid.h"

namespace {

class LayerSink : public SurfaceSink {
public:
    void beginCell() override { dlColor3f(1.0f, 1.0f, 1.0f); }
    void triangle(const GridPoint& a, const GridPoint& b, const GridPoint& c) override {
        dlBegin(DL_TRIANGLES);
            vertex(a);
            vertex(b);
            vertex(c);
        dlEnd();
    }

private:
    static void vertex(const GridPoint& p) {
        dlNormal3f(p.nx, p.ny, p.nz);
        dlVertex3f(p.x, p.y, p.z);
    }
};

}  // namespace

void MetaballGrid::polygonize() {
    LayerSink sink;
    polygonize(sink);
}
