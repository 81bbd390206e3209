/*
 * Moves a fixed set of buffers from the free list to the queue, to a writer and back. One mutex
 * guards the lists, the counters and the failure, and one condition variable wakes both the
 * drawing thread and the writers.
 */
#include "tools/render/frame_pipeline.h"

FramePipeline::FramePipeline(size_t frameBytes, int buffers, int writers, Consumer consumer)
    : consumer(std::move(consumer)) {
    for (int i = 0; i < buffers; ++i) free.push_back(std::make_unique<Frame>(frameBytes));
    for (int i = 0; i < writers; ++i) writerThreads.emplace_back([this] { consumeAll(); });
}

FramePipeline::~FramePipeline() {
    {
        std::lock_guard<std::mutex> guard(lock);
        closing = true;
        queued.clear();
    }
    changed.notify_all();
    for (std::thread& writer : writerThreads) writer.join();
}

void FramePipeline::rethrowFailure() {
    if (failure) std::rethrow_exception(failure);
}

std::unique_ptr<FramePipeline::Frame> FramePipeline::acquire() {
    std::unique_lock<std::mutex> guard(lock);
    // A failure must end the wait too: the writers have stopped by then and may never free another
    // buffer.
    changed.wait(guard, [this] { return !free.empty() || failure; });
    rethrowFailure();
    std::unique_ptr<Frame> frame = std::move(free.back());
    free.pop_back();
    return frame;
}

void FramePipeline::submit(int64_t frame, std::unique_ptr<Frame> pixels) {
    {
        std::lock_guard<std::mutex> guard(lock);
        queued.emplace_back(frame, std::move(pixels));
    }
    // Wakes everyone, because a single wake-up could land on a thread waiting for something else.
    changed.notify_all();
}

void FramePipeline::finish() {
    std::unique_lock<std::mutex> guard(lock);
    // An empty queue is not enough, as a writer may still be busy with a frame it has taken.
    changed.wait(guard, [this] { return (queued.empty() && busy == 0) || failure; });
    rethrowFailure();
}

int64_t FramePipeline::framesConsumed() const {
    std::lock_guard<std::mutex> guard(lock);
    return consumed;
}

// One writer thread; after a fault, every writer stops taking frames.
void FramePipeline::consumeAll() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        changed.wait(guard, [this] { return closing || failure || !queued.empty(); });
        if (closing || failure) return;
        auto [frame, pixels] = std::move(queued.front());
        queued.pop_front();
        ++busy;
        // The consumer runs unlocked, so other writers and the drawing thread carry on meanwhile.
        guard.unlock();
        std::exception_ptr fault;
        try {
            consumer(frame, *pixels);
        } catch (...) {
            fault = std::current_exception();
        }
        guard.lock();
        --busy;
        free.push_back(std::move(pixels));
        // The first fault is kept and never cleared, so each later acquire() or finish() throws it
        // again.
        if (fault && !failure) failure = fault;
        if (!fault) ++consumed;
        changed.notify_all();
    }
}
