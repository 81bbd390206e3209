// frame_pipeline.h: frames handed from the drawing thread to writer threads.
//
// The drawing thread takes a free frame buffer with acquire(), fills it and
// hands it over with submit(); a writer thread passes the frame to the
// consumer (the video encoder, or the PNG writer) and gives the buffer back.
// Writers take the frames in the order they were submitted; with one writer
// they are also consumed one after the other, with several the consumer runs
// on several frames at once and keeps its own order where it needs one. A few
// buffers circulate, so memory stays bounded and neither side waits for the
// other unless it is ahead by that many frames. A fault on a writer thread
// stops the writers and comes back to the drawing thread from its next
// acquire() or finish(). Destroying a pipeline that was not finished drops
// the frames still queued and waits for the frames being consumed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class FramePipeline {
public:
    using Frame = std::vector<unsigned char>;
    using Consumer = std::function<void(int64_t frame, const Frame& pixels)>;

    FramePipeline(size_t frameBytes, int buffers, int writers, Consumer consumer);
    ~FramePipeline();
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    std::unique_ptr<Frame> acquire();
    void submit(int64_t frame, std::unique_ptr<Frame> pixels);
    // Waits until every submitted frame is consumed.
    void finish();
    int64_t framesConsumed() const;

private:
    void consumeAll();
    void rethrowFailure();

    Consumer consumer;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Frame>> free;
    std::deque<std::pair<int64_t, std::unique_ptr<Frame>>> queued;
    int64_t consumed = 0;
    int busy = 0;
    bool closing = false;
    std::exception_ptr failure;
    std::vector<std::thread> writerThreads;
};
