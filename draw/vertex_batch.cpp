/*
 * Gathers primitives between begin() and end() into shared vertex, index and command lists.
 * vertex() stores each vertex and, when it completes a line, triangle or quad, adds that shape's
 * indices to the last command; a wide line instead waits for both ends before anything is stored.
 * end() cuts off the vertices no index reached, so the lists hold whole shapes when they are read,
 * and clear() empties them for the next batch.
 */
#include "draw/vertex_batch.h"

#include <cassert>
#include <cstring>

void DlBatch::begin(DlPrimitive newPrimitive, DlDrawKind newKind, int state) {
    assert(!inPrimitive && "dlBegin was called again before dlEnd");
    inPrimitive = true;
    currentPrimitive = newPrimitive;
    kind = newKind;
    primitiveVertices = 0;
    usedVertices = vertexList.size();
    const int first = static_cast<int>(indexList.size());
    if (!commandList.empty()) {
        const DlCommand& last = commandList.back();
        // Joining needs the index runs to touch. commandHasColour is left as it is, so the new
        // vertices are compared with the colour the command already has.
        if (last.kind == kind && last.state == state && last.first + last.count == first) return;
    }
    commandList.push_back({kind, first, 0, state});
    commandHasColour = false;
}

void DlBatch::vertex(const DlVertex& v) {
    assert(inPrimitive && "a vertex was given outside dlBegin/dlEnd");
    const int n = ++primitiveVertices;
    switch (currentPrimitive) {
    case DL_LINES:
        if (kind == DlDrawKind::wideLines) {
            if (n % 2)
                lineStart = v;
            else
                wideSegment(lineStart, v);
            break;
        }
        store(v);
        if (n % 2 == 0) index({-2, -1});
        break;
    case DL_TRIANGLES:
        store(v);
        if (n % 3 == 0) index({-3, -2, -1});
        break;
    case DL_QUADS:
        store(v);
        if (n % 4 == 0) index({-4, -3, -2, -4, -2, -1});
        break;
    case DL_TRIANGLE_STRIP:
        store(v);
        // Every second triangle of a strip runs the other way round its
        // first two vertices, which keeps all of them facing alike.
        if (n >= 3 && n % 2 == 1) index({-3, -2, -1});
        // Four vertices give 0 1 2 and then 2 1 3.
        if (n >= 3 && n % 2 == 0) index({-2, -3, -1});
        break;
    }
    // Every index pattern ends in -1, so this holds when the newest stored vertex completed a
    // shape; a new pattern has to keep to that. After five vertices of DL_QUADS the last index is
    // 3 and the size 5, so usedVertices stays 4 and end() drops the fifth.
    if (!indexList.empty() && indexList.back() + 1 == vertexList.size()) usedVertices = vertexList.size();
}

bool DlBatch::betweenPrimitives() const {
    const bool lineStartWaits = kind == DlDrawKind::wideLines && primitiveVertices % 2 == 1;
    return inPrimitive && usedVertices == vertexList.size() && !lineStartWaits &&
           currentPrimitive != DL_TRIANGLE_STRIP;
}

void DlBatch::end() {
    assert(inPrimitive && "dlEnd was called without dlBegin");
    inPrimitive = false;
    vertexList.resize(usedVertices);
    if (commandList.back().count == 0) {
        // The command before, which the next primitive may join, has its colour.
        commandList.pop_back();
        commandHasColour = !commandList.empty();
    }
}

// Call it after end(), not inside a primitive: the next vertex would look for its command in an
// empty list.
void DlBatch::clear() {
    vertexList.clear();
    indexList.clear();
    commandList.clear();
}

void DlBatch::store(const DlVertex& v) {
    DlCommand& command = commandList.back();
    if (!commandHasColour) {
        std::memcpy(command.colour, v.colour, sizeof command.colour);
        commandHasColour = true;
    } else if (command.oneColour) {
        command.oneColour = std::memcmp(command.colour, v.colour, sizeof command.colour) == 0;
    }
    vertexList.push_back(v);
}

void DlBatch::index(std::initializer_list<int> fromEnd) {
    // The unsigned sum wraps to the right index: with 4 vertices stored, -4 gives 0, and a quad
    // becomes 0 1 2 0 2 3.
    const auto stored = static_cast<std::uint32_t>(vertexList.size());
    for (int offset : fromEnd) indexList.push_back(stored + static_cast<std::uint32_t>(offset));
    commandList.back().count += static_cast<int>(fromEnd.size());
}

// The corners in the order start right, end right, end left, start left: the
// two triangles share the start's right corner and the end's left one.
void DlBatch::wideSegment(const DlVertex& start, const DlVertex& end) {
    storeCorner(start, end, -1.0f, 1.0f);
    storeCorner(end, start, -1.0f, 0.0f);
    storeCorner(end, start, 1.0f, 0.0f);
    storeCorner(start, end, 1.0f, 1.0f);
    index({-4, -3, -2, -4, -2, -1});
}

void DlBatch::storeCorner(const DlVertex& self, const DlVertex& other, float side, float isStart) {
    // The stored copy's normal and unit 1 coordinates are overwritten below, so a wide line cannot
    // use its own.
    store(self);
    DlVertex& corner = vertexList.back();
    corner.normal[0] = other.position[0];
    corner.normal[1] = other.position[1];
    corner.normal[2] = other.position[2];
    corner.texCoords[kDlLineCornerUnit][0] = side;
    corner.texCoords[kDlLineCornerUnit][1] = isStart;
}
