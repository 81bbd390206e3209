// batch_watch.h: a look at the vertices the layer sends, for tests.
//
// dlWatchBatches(watcher) has the layer show every batch to `watcher` just
// before it goes to the driver: the vertices as they were given (object
// space, before any matrix), after quads and strips have become triangles.
// An empty watcher stops it. Batches dropped while discarding are not shown.
#pragma once

#include <functional>
#include <vector>

#include "draw/vertex_batch.h"

using DlBatchWatcher = std::function<void(const std::vector<DlVertex>& vertices)>;

void dlWatchBatches(DlBatchWatcher watcher);
