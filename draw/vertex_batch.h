// vertex_batch.h: the vertices of a frame's primitives, gathered for one upload.
//
// What it is for: dlBegin/dlVertex/dlEnd feed whole primitives into one array
// of the layer's vertex, each vertex stored once, and a list of indices that
// makes them triangles: a quad is two triangles on its four vertices, a
// triangle strip one per vertex after the second, and a line that needs a
// width four corners and two triangles. Consecutive primitives drawn the same
// way under the same state join one draw command, so a frame of many small
// begin/end pairs costs a handful of driver draws.
//
// Pure: no driver calls. The layer decides what "the same state" means and
// hands in its number; the batch only compares numbers.
//
// Limits: a primitive left incomplete at end() draws nothing of the
// incomplete part, as in OpenGL (a quad of three vertices, a line's odd one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "draw/draw_layer.h"

constexpr int kDlTextureUnits = 6;

struct DlVertex {
    float position[4];
    float colour[4];
    float normal[3];
    float texCoords[kDlTextureUnits][2];
};

// How the driver is asked to draw a command's vertices.
enum class DlDrawKind {
    triangles,
    lines,      // one pixel wide, the driver's own lines
    wideLines,  // each segment as four corners that the line program spreads out
};

// A wide line's corner: the vertex sits at its own end of the segment, the
// other end rides in its normal, and texture unit 1's coordinates say which
// side of the segment (-1 right, +1 left, looking from start to end) and
// whether this is the start (1) or the end (0).
constexpr int kDlLineCornerUnit = 1;

// How many vertices a batch gathers before it goes to the driver: one batch
// for a whole frame (the grid cube's lines alone are 31,000 vertices, 2.8 MB)
// would be written, copied and read by the driver long after it left the
// processor's cache; batches of this size stay in it.
constexpr int kDlBatchVertices = 4096;

// A run of indices drawn in one go; first and count count indices.
struct DlCommand {
    DlDrawKind kind;
    int first;
    int count;
    int state;
    // Whether every vertex of the command has the first one's colour, as when
    // a colour is set once before a run of primitives: such a command can be
    // drawn with its colour as a uniform, which nothing interpolates.
    bool oneColour = true;
    float colour[4] = {};
};

class DlBatch {
public:
    void begin(DlPrimitive primitive, DlDrawKind kind, int state);
    void vertex(const DlVertex& v);
    void end();
    void clear();

    bool empty() const { return indexList.empty(); }
    // True once the batch holds kDlBatchVertices or more and no primitive is
    // half given: the place to send it and go on in a new one. A triangle
    // strip is never cut, as its next triangle needs the vertices before.
    bool full() const { return static_cast<int>(vertexList.size()) >= kDlBatchVertices && betweenPrimitives(); }
    DlPrimitive primitive() const { return currentPrimitive; }
    DlDrawKind drawKind() const { return kind; }
    const std::vector<DlVertex>& vertices() const { return vertexList; }
    const std::vector<std::uint32_t>& indices() const { return indexList; }
    const std::vector<DlCommand>& commands() const { return commandList; }

private:
    void store(const DlVertex& v);
    // Indices counted back from the end: -1 is the vertex stored last.
    void index(std::initializer_list<int> fromEnd);
    void wideSegment(const DlVertex& start, const DlVertex& end);
    void storeCorner(const DlVertex& self, const DlVertex& other, float side, float isStart);
    bool betweenPrimitives() const;

    std::vector<DlVertex> vertexList;
    std::vector<std::uint32_t> indexList;
    std::vector<DlCommand> commandList;
    DlPrimitive currentPrimitive = DL_TRIANGLES;
    DlDrawKind kind = DlDrawKind::triangles;
    DlVertex lineStart;
    int primitiveVertices = 0;  // given since begin()
    std::size_t usedVertices = 0;    // the stored ones before any that wait for their primitive
    bool commandHasColour = false;  // the last command took its first vertex's colour
    bool inPrimitive = false;
};
