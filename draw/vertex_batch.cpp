#include "draw/vertex_batch.h"

#include <cassert>

void DlBatch::begin(DlPrimitive newPrimitive, DlDrawKind newKind, int state) {
    assert(!inPrimitive && "dlBegin was called again before dlEnd");
    inPrimitive = true;
    primitive = newPrimitive;
    kind = newKind;
    pendingCount = 0;
    stripTriangles = 0;
    const int first = static_cast<int>(vertexList.size());
    if (!commandList.empty()) {
        const DlCommand& last = commandList.back();
        if (last.kind == kind && last.state == state && last.first + last.count == first) return;
    }
    commandList.push_back({kind, first, 0, state});
}

void DlBatch::vertex(const DlVertex& v) {
    assert(inPrimitive && "a vertex was given outside dlBegin/dlEnd");
    pending[pendingCount++] = v;
    switch (primitive) {
    case DL_LINES:
        if (pendingCount == 2) {
            emitSegment(pending[0], pending[1]);
            pendingCount = 0;
        }
        break;
    case DL_TRIANGLES:
        if (pendingCount == 3) {
            emitTriangle(pending[0], pending[1], pending[2]);
            pendingCount = 0;
        }
        break;
    case DL_QUADS:
        if (pendingCount == 4) {
            emitTriangle(pending[0], pending[1], pending[2]);
            emitTriangle(pending[0], pending[2], pending[3]);
            pendingCount = 0;
        }
        break;
    case DL_TRIANGLE_STRIP:
        if (pendingCount == 3) {
            // Every second triangle of a strip runs the other way round its
            // first two vertices, which keeps all of them facing alike.
            if (stripTriangles % 2 == 0)
                emitTriangle(pending[0], pending[1], pending[2]);
            else
                emitTriangle(pending[1], pending[0], pending[2]);
            ++stripTriangles;
            pending[0] = pending[1];
            pending[1] = pending[2];
            pendingCount = 2;
        }
        break;
    }
}

void DlBatch::end() {
    assert(inPrimitive && "dlEnd was called without dlBegin");
    inPrimitive = false;
    pendingCount = 0;
    if (commandList.back().count == 0) commandList.pop_back();
}

void DlBatch::clear() {
    vertexList.clear();
    commandList.clear();
}

void DlBatch::emit(const DlVertex& v) {
    vertexList.push_back(v);
    ++commandList.back().count;
}

void DlBatch::emitTriangle(const DlVertex& a, const DlVertex& b, const DlVertex& c) {
    emit(a);
    emit(b);
    emit(c);
}

void DlBatch::emitSegment(const DlVertex& start, const DlVertex& end) {
    if (kind == DlDrawKind::lines) {
        emit(start);
        emit(end);
        return;
    }
    auto corner = [&](const DlVertex& self, const DlVertex& other, float side, float isStart) {
        DlVertex v = self;
        v.normal[0] = other.position[0];
        v.normal[1] = other.position[1];
        v.normal[2] = other.position[2];
        v.texCoords[kDlLineCornerUnit][0] = side;
        v.texCoords[kDlLineCornerUnit][1] = isStart;
        return v;
    };
    const DlVertex startLeft = corner(start, end, 1.0f, 1.0f), startRight = corner(start, end, -1.0f, 1.0f);
    const DlVertex endLeft = corner(end, start, 1.0f, 0.0f), endRight = corner(end, start, -1.0f, 0.0f);
    emitTriangle(startRight, endRight, endLeft);
    emitTriangle(startRight, endLeft, startLeft);
}
