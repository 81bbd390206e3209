// vertex_batch.h: the vertices of a frame's primitives, gathered for one upload.
//
// What it is for: dlBegin/dlVertex/dlEnd feed whole primitives into one array
// of the layer's vertex: quads and triangle strips become triangles, and
// lines that need a width become two triangles each. Consecutive primitives
// drawn the same way under the same state join one draw command, so a frame
// of many small begin/end pairs costs a handful of driver draws.
//
// Pure: no driver calls. The layer decides what "the same state" means and
// hands in its number; the batch only compares numbers.
//
// Limits: a primitive left incomplete at end() draws nothing of the
// incomplete part, as in OpenGL (a quad of three vertices, a line's odd one).
#pragma once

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
    wideLines,  // each segment as six vertices that the line program spreads out
};

// A wide line's corner: the vertex sits at its own end of the segment, the
// other end rides in its normal, and texture unit 1's coordinates say which
// side of the segment (-1 right, +1 left, looking from start to end) and
// whether this is the start (1) or the end (0).
constexpr int kDlLineCornerUnit = 1;

struct DlCommand {
    DlDrawKind kind;
    int first;
    int count;
    int state;
};

class DlBatch {
public:
    void begin(DlPrimitive primitive, DlDrawKind kind, int state);
    void vertex(const DlVertex& v);
    void end();
    void clear();

    bool empty() const { return vertexList.empty(); }
    const std::vector<DlVertex>& vertices() const { return vertexList; }
    const std::vector<DlCommand>& commands() const { return commandList; }

private:
    void emit(const DlVertex& v);
    void emitTriangle(const DlVertex& a, const DlVertex& b, const DlVertex& c);
    void emitSegment(const DlVertex& start, const DlVertex& end);

    std::vector<DlVertex> vertexList;
    std::vector<DlCommand> commandList;
    DlPrimitive primitive = DL_TRIANGLES;
    DlDrawKind kind = DlDrawKind::triangles;
    DlVertex pending[4];
    int pendingCount = 0;
    int stripTriangles = 0;
    bool inPrimitive = false;
};
