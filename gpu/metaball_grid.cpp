// The metaball field and its marching-cubes polygonizer, without GL: the
// surface goes to a SurfaceSink (gpu/metaball_grid_gl.cpp draws it).
#include "gpu/metaball_grid.h"

#include <cassert>
#include <cmath>

#include "gpu/marching_cubes_tables.h"

MetaballGrid::MetaballGrid(float x0, float y0, float z0, float x1, float y1, float z1, float dx, float dy,
                           float dz)
    : x0(x0), y0(y0), z0(z0), dx(dx), dy(dy), dz(dz), n(static_cast<int>((x1 - x0) / dx)) {
    [[maybe_unused]] const int countY = static_cast<int>((y1 - y0) / dy);
    [[maybe_unused]] const int countZ = static_cast<int>((z1 - z0) / dz);
    assert(countY == n && countZ == n && "MetaballGrid needs the same number of points on every axis");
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
    rowSums.resize(4 * groupsPerRow());
    values.assign(points.size(), 0.0f);
    insideFlags.assign(points.size(), 0);
    rowFaceCodes.resize(n);
}

void MetaballGrid::attachBalls(BallSet* set, float level) {
    balls = set;
    set->isoLevel = level;
    threshold = level;
}

// Squared offsets are separable per axis, so each ball's are worked out once
// per lattice coordinate. Four points of a row are summed side by side, each
// lane doing what a point-by-point loop does: ((Δx² + Δy²) + Δz²) + 1 in
// single precision, the balls in order, the sum in double precision.
void MetaballGrid::evaluate() {
    assert(balls && "attachBalls must come before evaluate");
    prepareSquaredOffsets();
    const int nn = n * n;
    for (int k = 1; k < n - 1; ++k)
        for (int j = 1; j < n - 1; ++j) {
            accumulateRowValues(j, k);
            // In index order: the lower neighbours already hold this pass's
            // values, the higher ones still the previous pass's.
            for (int i = 1; i < n - 1; ++i) {
                const int m = index(i, j, k);
                const float value = static_cast<float>(rowSums[i]);
                values[m] = value;
                insideFlags[m] = value > threshold;
                GridPoint& p = points[m];
                p.value = value;
                p.inside = insideFlags[m];
                p.nx = values[m - 1] - values[m + 1];
                p.ny = values[m - n] - values[m + n];
                p.nz = values[m - nn] - values[m + nn];
            }
        }
}

void MetaballGrid::prepareSquaredOffsets() {
    const int ballTotal = balls->count;
    assert(ballTotal == static_cast<int>(balls->items.size()) && "BallSet::count must match its balls");
    const int groups = groupsPerRow();
    squaredX.assign(static_cast<size_t>(ballTotal) * groups, Floats4{});
    squaredY.resize(static_cast<size_t>(ballTotal) * n);
    squaredZ.resize(squaredY.size());
    weights.resize(ballTotal);
    for (int b = 0; b < ballTotal; ++b) {
        const Ball& ball = balls->items[b];
        weights[b] = ball.strength * std::fabs(ball.strength);
        for (int c = 0; c < n; ++c) {
            const GridPoint& p = points[index(c, c, c)];
            squaredX[b * groups + c / 4][c % 4] = (ball.x - p.x) * (ball.x - p.x);
            squaredY[b * n + c] = (ball.y - p.y) * (ball.y - p.y);
            squaredZ[b * n + c] = (ball.z - p.z) * (ball.z - p.z);
        }
    }
}

void MetaballGrid::accumulateRowValues(int j, int k) {
    const int groups = groupsPerRow();
    for (int g = 0; g < groups; ++g) {
        Doubles2 low{}, high{};
        for (int b = 0; b < balls->count; ++b) {
            const Floats4 distance = squaredX[b * groups + g] + squaredY[b * n + j] + squaredZ[b * n + k] + 1.0f;
            const Floats4 term = weights[b] / distance;
            low += __builtin_convertvector(__builtin_shufflevector(term, term, 0, 1), Doubles2);
            high += __builtin_convertvector(__builtin_shufflevector(term, term, 2, 3), Doubles2);
        }
        rowSums[4 * g + 0] = low[0];
        rowSums[4 * g + 1] = low[1];
        rowSums[4 * g + 2] = high[0];
        rowSums[4 * g + 3] = high[1];
    }
}

// A cell's index is built from two faces of four corners: the face at its
// lower x (corners 7, 4, 3, 0) and the one at its upper x (6, 5, 2, 1). Each
// face's code is worked out once per row and shared by the two cells beside it.
void MetaballGrid::polygonize(SurfaceSink& sink) {
    assert(balls && "attachBalls must come before polygonize");
    static constexpr unsigned char lowerFace[16] = {0, 128, 16, 144, 8, 136, 24, 152, 1, 129, 17, 145, 9, 137, 25, 153};
    static constexpr unsigned char upperFace[16] = {0, 64, 32, 96, 4, 68, 36, 100, 2, 66, 34, 98, 6, 70, 38, 102};
    for (int k = 0; k < n - 1; ++k)
        for (int j = 0; j < n - 1; ++j) {
            // Face code bits: 1 (j, k), 2 (j, k+1), 4 (j+1, k), 8 (j+1, k+1).
            const unsigned char* nearRow = &insideFlags[index(0, j, k)];
            const unsigned char* farRow = &insideFlags[index(0, j, k + 1)];
            const unsigned char* nearUpRow = &insideFlags[index(0, j + 1, k)];
            const unsigned char* farUpRow = &insideFlags[index(0, j + 1, k + 1)];
            int anyInside = 0;
            for (int i = 0; i < n; ++i) {
                rowFaceCodes[i] = static_cast<unsigned char>(nearRow[i] | farRow[i] << 1 | nearUpRow[i] << 2 |
                                                          farUpRow[i] << 3);
                anyInside |= rowFaceCodes[i];
            }
            if (!anyInside) continue;
            for (int i = 0; i < n - 1; ++i) {
                const int cubeIndex = lowerFace[rowFaceCodes[i]] | upperFace[rowFaceCodes[i + 1]];
                if (cubeIndex != 0 && cubeIndex != 255) emitCell(i, j, k, cubeIndex, sink);
            }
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
