// The metaball field and its marching-cubes polygonizer, without GL: the
// surface goes to a SurfaceSink (gpu/metaball_grid_gl.cpp draws it).
#include "gpu/metaball_grid.h"

#include <cassert>
#include <cmath>

#include "gpu/marching_cubes_tables.h"

MetaballGrid::MetaballGrid(float x0, float y0, float z0, float x1, float y1, float z1, float dx, float dy,
                           float dz)
    : x0(x0), y0(y0), z0(z0), dx(dx), dy(dy), dz(dz), n(static_cast<int>((x1 - x0) / dx)) {
    assert(n == static_cast<int>((y1 - y0) / dy) && n == static_cast<int>((z1 - z0) / dz) &&
           "MetaballGrid needs the same number of points on every axis");
    assert(n >= 3 && "MetaballGrid needs at least three points per axis to have an interior");
    points.resize(static_cast<size_t>(n) * n * n);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                GridPoint& p = points[index(i, j, k)];
                p.x = x0 + static_cast<float>(i) * dx;
                p.y = y0 + static_cast<float>(j) * dy;
                p.z = z0 + static_cast<float>(k) * dz;
            }
    rowSums.resize(n);
}

void MetaballGrid::attachBalls(BallSet* set, float level) {
    balls = set;
    set->isoLevel = level;
    threshold = level;
}

// Squared offsets are separable per axis, so each ball's are worked out once
// per lattice coordinate; the sum per point keeps the order
// ((Δx² + Δy²) + Δz²) + 1 and the balls' order, so the values are the ones a
// point-by-point loop gives.
void MetaballGrid::evaluate() {
    assert(balls && "attachBalls must come before evaluate");
    const int ballTotal = balls->count;
    squaredX.resize(static_cast<size_t>(ballTotal) * n);
    squaredY.resize(squaredX.size());
    squaredZ.resize(squaredX.size());
    for (int b = 0; b < ballTotal; ++b) {
        const Ball& ball = balls->items[b];
        for (int c = 0; c < n; ++c) {
            const GridPoint& p = points[index(c, c, c)];
            squaredX[b * n + c] = (ball.x - p.x) * (ball.x - p.x);
            squaredY[b * n + c] = (ball.y - p.y) * (ball.y - p.y);
            squaredZ[b * n + c] = (ball.z - p.z) * (ball.z - p.z);
        }
    }
    const int nn = n * n;
    for (int k = 1; k < n - 1; ++k)
        for (int j = 1; j < n - 1; ++j) {
            accumulateRowValues(j, k);
            // In index order: the lower neighbours already hold this pass's
            // values, the higher ones still the previous pass's.
            for (int i = 1; i < n - 1; ++i) {
                const int m = index(i, j, k);
                GridPoint& p = points[m];
                p.value = static_cast<float>(rowSums[i]);
                p.inside = p.value > threshold;
                p.nx = points[m - 1].value - points[m + 1].value;
                p.ny = points[m - n].value - points[m + n].value;
                p.nz = points[m - nn].value - points[m + nn].value;
            }
        }
}

void MetaballGrid::accumulateRowValues(int j, int k) {
    for (int i = 0; i < n; ++i) rowSums[i] = 0.0;
    for (int b = 0; b < balls->count; ++b) {
        const float s = balls->items[b].strength;
        const float weight = s * std::fabs(s);
        const float dy2 = squaredY[b * n + j];
        const float dz2 = squaredZ[b * n + k];
        const float* dx2 = &squaredX[b * n];
        for (int i = 1; i < n - 1; ++i) rowSums[i] += static_cast<double>(weight / (dx2[i] + dy2 + dz2 + 1.0f));
    }
}

void MetaballGrid::polygonize(SurfaceSink& sink) {
    assert(balls && "attachBalls must come before polygonize");
    int cornerStep[8];
    for (int c = 0; c < 8; ++c) {
        const int* o = marching_cubes::cornerOffsets[c];
        cornerStep[c] = index(o[0], o[1], o[2]);
    }
    for (int k = 0; k < n - 1; ++k)
        for (int j = 0; j < n - 1; ++j)
            for (int i = 0; i < n - 1; ++i) {
                const int m = index(i, j, k);
                int cubeIndex = 0;
                for (int c = 0; c < 8; ++c)
                    if (points[m + cornerStep[c]].inside) cubeIndex |= 1 << c;
                if (cubeIndex != 0 && cubeIndex != 255) emitCell(i, j, k, cubeIndex, sink);
            }
}

void MetaballGrid::emitCell(int i, int j, int k, int cubeIndex, SurfaceSink& sink) {
    const int edges = marching_cubes::edgeTable[cubeIndex];
    for (int e = 0; e < 12; ++e) {
        if (!(edges & (1 << e))) continue;
        const int* a = marching_cubes::cornerOffsets[marching_cubes::edgeCorners[e][0]];
        const int* b = marching_cubes::cornerOffsets[marching_cubes::edgeCorners[e][1]];
        edgeVertices[e] = crossing(points[index(i + a[0], j + a[1], k + a[2])],
                                   points[index(i + b[0], j + b[1], k + b[2])]);
    }
    sink.beginCell();
    const int* row = marching_cubes::triangleTable[cubeIndex];
    for (int t = 0; row[t] != -1; t += 3)
        sink.triangle(edgeVertices[row[t]], edgeVertices[row[t + 1]], edgeVertices[row[t + 2]]);
}

// One corner is inside and the other not, so their values differ.
GridPoint MetaballGrid::crossing(const GridPoint& a, const GridPoint& b) const {
    const float u = (balls->isoLevel - a.value) / (b.value - a.value);
    GridPoint v;
    v.x = a.x + u * (b.x - a.x);
    v.y = a.y + u * (b.y - a.y);
    v.z = a.z + u * (b.z - a.z);
    v.nx = a.nx + u * (b.nx - a.nx);
    v.ny = a.ny + u * (b.ny - a.ny);
    v.nz = a.nz + u * (b.nz - a.nz);
    v.value = (a.value + b.value) / 2.0f;
    return v;
}
