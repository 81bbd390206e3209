// Draws the metaball surface through the drawing layer: white, the
// unnormalised gradient as each vertex's normal. The triangles go out as one
// primitive: the layer would join a begin/end pair per triangle into one
// draw anyway.
#include "draw/draw_layer.h"
#include "gpu/metaball_grid.h"

namespace {

class LayerSink : public SurfaceSink {
public:
    void beginCell() override { dlColor3f(1.0f, 1.0f, 1.0f); }
    void triangle(const GridPoint& a, const GridPoint& b, const GridPoint& c) override {
        vertex(a);
        vertex(b);
        vertex(c);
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
    dlBegin(DL_TRIANGLES);
        polygonize(sink);
    dlEnd();
}
