// sent_vertices.h: what the drawing layer sends the driver while some drawing
// runs, for tests that check the vertices rather than the pixels.
#pragma once

#include <functional>
#include <vector>

#include "draw/batch_watch.h"
#include "draw/draw_layer.h"

// The vertices of every batch sent while `draw` runs, each triangle's (or
// line's) in drawing order. What the layer held before is sent first, unseen.
inline std::vector<DlVertex> verticesSentDuring(const std::function<void()>& draw) {
    std::vector<DlVertex> sent;
    dlFlush();
    dlWatchBatches([&](const std::vector<DlVertex>& batch) { sent.insert(sent.end(), batch.begin(), batch.end()); });
    draw();
    dlFlush();
    dlWatchBatches(nullptr);
    return sent;
}
