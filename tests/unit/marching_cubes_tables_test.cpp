// The marching-cubes tables against their own structure: the triangle rows
// use exactly the edges their masks name, and the masks name exactly the
// edges whose two corners disagree about being inside.
#include <gtest/gtest.h>

#include <vector>

#include "gpu/marching_cubes_tables.h"

using namespace marching_cubes;

namespace {

// Collects the edge numbers in front of the first -1. The limit of 16 keeps the read inside the
// row even if it had no terminator.
std::vector<int> triangleRow(int cubeIndex) {
    std::vector<int> row;
    for (int t = 0; t < 16 && triangleTable[cubeIndex][t] != -1; ++t) row.push_back(triangleTable[cubeIndex][t]);
    return row;
}

TEST(MarchingCubesTables, EveryRowUsesExactlyTheEdgesOfItsMask) {
    for (int cubeIndex = 0; cubeIndex < 256; ++cubeIndex) {
        SCOPED_TRACE(cubeIndex);
        const std::vector<int> row = triangleRow(cubeIndex);
        EXPECT_EQ(row.size() % 3, 0u);
        EXPECT_LE(row.size(), 15u);
        // row.size() is also the position of the first -1, so this demands that no edge number
        // follows the terminator.
        for (size_t t = row.size(); t < 16; ++t) EXPECT_EQ(triangleTable[cubeIndex][t], -1);
        int used = 0;
        for (int edge : row) {
            // These two stop the test at once, because edge becomes a shift count below and a
            // negative one would be undefined behaviour.
            ASSERT_GE(edge, 0);
            ASSERT_LT(edge, 12);
            EXPECT_TRUE(edgeTable[cubeIndex] & (1 << edge)) << "edge " << edge << " is not in the mask";
            used |= 1 << edge;
        }
        // The check in the loop finds edges the mask lacks; this one also finds edges the mask
        // names but no triangle uses.
        EXPECT_EQ(used, edgeTable[cubeIndex]);
    }
}

TEST(MarchingCubesTables, MaskNamesTheEdgesWhoseCornersDiffer) {
    for (int cubeIndex = 0; cubeIndex < 256; ++cubeIndex) {
        int expected = 0;
        for (int edge = 0; edge < 12; ++edge) {
            // Bit c of cubeIndex says that corner c is inside. In row 1 only corner 0 is, so the
            // edges touching corner 0 are expected.
            const bool startIn = cubeIndex & (1 << edgeCorners[edge][0]);
            const bool endIn = cubeIndex & (1 << edgeCorners[edge][1]);
            if (startIn != endIn) expected |= 1 << edge;
        }
        EXPECT_EQ(edgeTable[cubeIndex], expected) << "row " << cubeIndex;
    }
}

TEST(MarchingCubesTables, KnownRows) {
    // Mask 0x109 has bits 0, 3 and 8 set, the edges of row 1 below; 0x30a has bits 1, 3, 8 and 9,
    // those of row 3.
    const int firstMasks[] = {0x0, 0x109, 0x203, 0x30a, 0x406, 0x50f, 0x605, 0x70c, 0x80c};
    for (int cubeIndex = 0; cubeIndex < 9; ++cubeIndex) EXPECT_EQ(edgeTable[cubeIndex], firstMasks[cubeIndex]);
    // With all corners outside, or all inside, no edge has differing ends and there is nothing to
    // draw.
    EXPECT_TRUE(triangleRow(0).empty());
    EXPECT_TRUE(triangleRow(255).empty());
    EXPECT_EQ(triangleRow(1), (std::vector<int>{0, 8, 3}));
    EXPECT_EQ(triangleRow(2), (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(triangleRow(3), (std::vector<int>{1, 8, 3, 9, 8, 1}));
}

}  // namespace
