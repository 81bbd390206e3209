// metaball_grid.h: the opening scene's blob, an implicit surface of ten balls.
//
// What it is for: every ball adds s·|s| / (d² + 1) to a scalar field sampled
// on a cubic lattice; the surface where the field crosses the level is rebuilt
// each frame with marching cubes and drawn through the drawing layer.
//
// Call order:
//   BallSet balls;                        (draws 50 numbers from the show's generator)
//   MetaballGrid grid(x0, y0, z0, x1, y1, z1, dx, dy, dz);
//   grid.attachBalls(&balls, level);
//   per frame: write the balls' positions -> grid.evaluate() -> grid.polygonize()
//
// polygonize() draws through the drawing layer (one DL_TRIANGLES primitive:
// dlColor per cell, dlNormal and dlVertex per corner) into whatever state
// the caller has set; polygonize(sink) hands the same triangles, in the same
// order, to a SurfaceSink instead, so tests and benchmarks need no context.
//
// What it does not do: the lattice must have equal counts on all three axes
// (the index layout is only defined for a cube); normals are not normalised
// (the caller enables DL_NORMALIZE); the outer layer of points is never
// evaluated, so it stays outside and the surface is always closed.
#pragma once

#include <vector>

#include "engine/vector_math.h"

// A lattice point, also used for the crossing points on a cell's edges.
struct GridPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;  // field gradient estimate, not normalised
    float value = 0.0f;
    bool inside = false;  // value above the level
};

struct Ball {
    KORVANE_BRENVALIS::Vector base;  // offset of the animated position; the origin by default
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float strength = 0.0f;  // signed; the field gets strength·|strength|
    float spare = 0.0f;     // drawn with the others so the draw count stays fixed; unused
};

class BallSet {
public:
    static constexpr int ballCount = 10;

    // Ten balls, five draws of randomInt each, in ball order.
    BallSet();

    float isoLevel = 0.0f;
    int count = ballCount;
    std::vector<Ball> items;
};

// Receives the surface of polygonize(sink), cell by cell.
class SurfaceSink {
public:
    virtual ~SurfaceSink() = default;
    // A cell the surface crosses begins; its triangles follow.
    virtual void beginCell() = 0;
    // One triangle's crossing points, in the winding of the tables.
    virtual void triangle(const GridPoint& a, const GridPoint& b, const GridPoint& c) = 0;
};

class MetaballGrid {
public:
    // Lattice point (i, j, k) sits at (x0 + i·dx, y0 + j·dy, z0 + k·dz); the
    // counts are (x1 - x0) / dx and so on, truncated. Steps may be negative.
    MetaballGrid(float x0, float y0, float z0, float x1, float y1, float z1, float dx, float dy, float dz);

    void attachBalls(BallSet* set, float level);
    void evaluate();
    void polygonize();
    void polygonize(SurfaceSink& sink);

    int pointsPerAxis() const { return n; }
    const GridPoint& point(int i, int j, int k) const { return points[index(i, j, k)]; }
    float threshold = 0.0f;
    BallSet* balls = nullptr;

private:
    int index(int i, int j, int k) const { return i + n * (j + n * k); }
    int groupsPerRow() const { return (n + 3) / 4; }
    void prepareSquaredOffsets();
    void accumulateRowValues(int j, int k);
    void emitCell(int i, int j, int k, int cubeIndex, SurfaceSink& sink);
    GridPoint crossing(const GridPoint& a, const GridPoint& b) const;

    float x0, y0, z0;
    float dx, dy, dz;
    int n;
    std::vector<GridPoint> points;
    GridPoint edgeVertices[12];

    // Scratch of evaluate(): a row's sums, each ball's weight s·|s| and its
    // squared offsets per lattice coordinate (ball b, coordinate c at b * n + c;
    // along x in groups of four, the last group padded with zeros).
    using Floats4 = float __attribute__((vector_size(16)));
    using Doubles2 = double __attribute__((vector_size(16)));
    std::vector<double> rowSums;
    std::vector<float> weights;
    std::vector<Floats4> squaredX;
    std::vector<float> squaredY, squaredZ;
    // Compact copies of the points' values and inside flags, so the
    // neighbour reads and the cell scan stay in cache.
    std::vector<float> values;
    std::vector<unsigned char> insideFlags;
    std::vector<unsigned char> rowFaceCodes;
};
