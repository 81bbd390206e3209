// marching_cubes_tables.h: the lookup tables of the marching-cubes method.
//
// What it is for: the polygonizer of gpu/metaball_grid.h looks up, by the
// eight-bit index of a cell's inside corners, which of the twelve edges the
// surface crosses (edgeTable) and the triangles over those edges
// (triangleTable, up to five triangles in threes, ended by -1).
//
// Corner numbering of the cell whose lowest corner is lattice point (i, j, k),
// with the bit each corner adds to the index:
//   0 (i, j+1, k+1) 1     4 (i, j, k+1)   16
//   1 (i+1, j+1, k+1) 2   5 (i+1, j, k+1) 32
//   2 (i+1, j+1, k) 4     6 (i+1, j, k)   64
//   3 (i, j+1, k) 8       7 (i, j, k)     128
// Edges 0 to 11 join the corners listed in edgeCorners, start corner first.
//
// What it does not do: the tables are the widely published ones, unchanged;
// which side counts as inside (and so the triangles' winding) is the
// polygonizer's business.
#pragma once

namespace marching_cubes {

// Bit e set: the surface crosses edge e.
extern const int edgeTable[256];
// Edge numbers in threes, one triangle each, ended by -1.
extern const int triangleTable[256][16];

inline constexpr int edgeCorners[12][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
};

// Lattice offsets (di, dj, dk) of the eight corners from the cell's lowest corner.
inline constexpr int cornerOffsets[8][3] = {
    {0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0},
};

}  // namespace marching_cubes
