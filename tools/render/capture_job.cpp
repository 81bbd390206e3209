// The capture: every frame from --from to --to, drawn on this thread, read
// back while the next one is drawn, and written on writer threads: into a
// video with the music on one, or as numbered PNGs encoded on every core.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/brenvalis.h"
#include "host/show_timeline.h"
#include "tools/render/capture_chapters.h"
#include "tools/render/capture_timeline.h"
#include "tools/render/frame_files.h"
#include "tools/render/frame_pipeline.h"
#include "tools/render/frame_readback.h"
#include "tools/render/frame_turns.h"
#include "tools/render/music_track.h"
#include "tools/render/output_file.h"
#include "tools/render/png_encoding.h"
#include "tools/render/progress_meter.h"
#include "tools/render/progress_text.h"
#include "tools/render/render_job.h"
#include "tools/render/video_encoder.h"

using namespace KORVANE_BRENVALIS;

namespace {

// Frame buffers between the drawing thread and the writers, beyond one per
// writer: enough that neither waits for the other while both keep pace.
constexpr int kSpareFramesInFlight = 3;
constexpr int64_t kFrameMemoryBytes = int64_t{1} << 30;

constexpr const char* kVideoTitle = "Quorvel Invitation";
constexpr const char* kVideoArtist = "Northlight and Kettu 64";

// A chapter where each scene starts, within the capture's span.
std::vector<VideoChapter> showChapters(const FrameTimeline& timeline) {
    std::vector<SceneStart> starts;
    for (const SceneSlot& slot : kShowTimeline) starts.push_back({slot.startMs, slot.title});
    const double fromMs = secondsToShowMs(timeline.fromSeconds);
    const int64_t durationMs = std::llround(timeline.frameCount() * 1000.0 / timeline.fps);
    return captureChapters(starts, std::llround(fromMs), durationMs);
}

VideoSettings videoSettings(const RenderOptions& options) {
    const FrameTimeline timeline{options.fromSeconds, options.toSeconds, options.fps};
    return {.width = options.width, .height = options.height, .fps = options.fps, .crf = options.crf,
            .audio = options.audio, .title = kVideoTitle, .artist = kVideoArtist, .chapters = showChapters(timeline)};
}

// Where the frames go. consume() runs on the writer threads (writers() of
// them, taking the frames in order), complete() on the drawing thread once
// every frame is consumed; a sink destroyed without complete() removes
// everything it wrote.
class CaptureSink {
public:
    virtual ~CaptureSink() = default;
    virtual int writers() const = 0;
    virtual void consume(int64_t frame, const std::vector<unsigned char>& pixels) = 0;
    virtual void complete() = 0;
    virtual std::string description() const = 0;
    // How the frames were stored: "h264/aac at crf 20", "PNG level 1".
    virtual std::string encoding() const = 0;
    virtual uint64_t bytesWritten() const = 0;
};

class VideoSink : public CaptureSink {
public:
    explicit VideoSink(const RenderOptions& options)
        : fps(options.fps),
          crf(options.crf),
          file(options.outPath),
          encoder(videoSettings(options), options.outPath, file.writingPath()),
          span(musicSpan(options.fromSeconds, options.toSeconds, MusicTrack::kRate)) {
        if (options.audio) track = std::make_unique<MusicTrack>(readShowSong(), span.firstSample);
    }

    // The encoder takes the frames one after the other; it has threads of its own.
    int writers() const override { return 1; }

    void consume(int64_t frame, const std::vector<unsigned char>& pixels) override {
        encoder.addFrame(pixels.data());
        if (!track) return;
        const int64_t due = samplesThroughFrame(frame, fps, MusicTrack::kRate, span.sampleCount);
        const int count = static_cast<int>(due - samplesDone);
        if (count <= 0) return;
        left.resize(count);
        right.resize(count);
        track->take(count, left.data(), right.data());
        encoder.addMusic(left.data(), right.data(), count);
        samplesDone = due;
    }

    void complete() override {
        encoder.finish();
        file.commit();
    }

    std::string description() const override { return file.targetPath(); }

    std::string encoding() const override { return encoder.codecNames() + " at crf " + std::to_string(crf); }

    uint64_t bytesWritten() const override {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(file.targetPath(), error);
        return error ? 0 : static_cast<uint64_t>(size);
    }

private:
    int fps;
    int crf;
    PendingFile file;
    VideoEncoder encoder;
    SampleSpan span;
    std::unique_ptr<MusicTrack> track;
    int64_t samplesDone = 0;
    std::vector<float> left, right;
};

// Every writer encodes a frame of its own; the files are then written in
// frame order, each waiting for its turn, so a stopped capture never leaves
// a gap behind a written frame and at most one encoded frame per writer waits.
// The directory is made and locked before start-up, and frames of an earlier
// run are refused then (render_main.cpp) unless --overwrite, which removes
// them here, before the first new frame; stopped half-way, the sink removes
// only the frames this run wrote.
class FrameFilesSink : public CaptureSink {
public:
    FrameFilesSink(const RenderOptions& options, int64_t frameCount)
        : directory(options.outPath),
          width(options.width),
          height(options.height),
          level(options.pngLevel),
          frameCount(frameCount) {
        if (options.overwrite) removeEarlierFrames();
    }

    ~FrameFilesSink() override {
        if (completed) return;
        std::error_code error;
        for (const std::string& path : written) std::filesystem::remove(path, error);
    }

    // One per core, as long as their frames stay within a gigabyte: huge
    // frames on a machine of many cores would otherwise hold tens of them.
    int writers() const override {
        const int64_t frameBytes = static_cast<int64_t>(width) * height * 4;
        const int64_t affordable = std::max<int64_t>(1, kFrameMemoryBytes / frameBytes - kSpareFramesInFlight);
        return static_cast<int>(std::min<int64_t>(std::max(1u, std::thread::hardware_concurrency()), affordable));
    }

    void consume(int64_t frame, const std::vector<unsigned char>& pixels) override {
        std::vector<unsigned char> png;
        try {
            png = encodePng(pixels.data(), width, height, level);
        } catch (...) {
            turns.giveUp();
            throw;
        }
        if (!turns.waitForTurn(frame)) return;
        try {
            writeFrame(frame, png);
        } catch (...) {
            turns.giveUp();
            throw;
        }
        turns.passTurn();
    }

    void complete() override { completed = true; }

    std::string description() const override {
        return std::to_string(frameCount) + " PNGs in " + directory;
    }

    std::string encoding() const override { return "PNG level " + std::to_string(level); }

    uint64_t bytesWritten() const override { return bytes; }

private:
    // Called in frame order, one frame at a time.
    void writeFrame(int64_t frame, const std::vector<unsigned char>& png) {
        const std::string path = (std::filesystem::path(directory) / frameFileName(frame)).string();
        PendingFile file(path);
        file.write(png.data(), png.size());
        file.commit();
        written.push_back(path);
        bytes += png.size();
    }

    void removeEarlierFrames() const {
        const std::vector<std::string> earlier = frameFilesIn(directory);
        if (earlier.empty()) return;
        std::fprintf(stderr, "quorvel-render: --overwrite: removing the %zu frames already in %s\n", earlier.size(),
                     directory.c_str());
        for (const std::string& name : earlier) {
            const std::string path = (std::filesystem::path(directory) / name).string();
            std::error_code error;
            if (!std::filesystem::remove(path, error))
                throw OutputError("cannot remove " + path + ": " + (error ? error.message() : std::generic_category().message(ENOENT)));
        }
    }

    std::string directory;
    int width;
    int height;
    int level;
    int64_t frameCount;
    bool completed = false;
    FrameTurns turns;
    std::vector<std::string> written;
    std::atomic<uint64_t> bytes{0};
};

std::unique_ptr<CaptureSink> openSink(const RenderOptions& options, int64_t frameCount) {
    if (options.job == RenderJob::video) return std::make_unique<VideoSink>(options);
    return std::make_unique<FrameFilesSink>(options, frameCount);
}

}  // namespace

void renderCapture(const RenderOptions& options) {
    const FrameTimeline timeline{options.fromSeconds, options.toSeconds, options.fps};
    const int64_t frames = timeline.frameCount();
    const int width = options.width, height = options.height;
    // Opened before the first frame, so a place that cannot take the output fails at once.
    const std::unique_ptr<CaptureSink> sink = openSink(options, frames);
    replayShowUntil(options.fromSeconds, options.fps);
    FrameReadback readback(width, height);
    FramePipeline pipeline(static_cast<size_t>(width) * height * 4, sink->writers() + kSpareFramesInFlight,
                           sink->writers(), [&sink](int64_t frame, const FramePipeline::Frame& pixels) { sink->consume(frame, pixels); });
    ProgressMeter meter(frames, options.fps);
    int64_t handedOver = 0;
    const auto handOverOldest = [&] {
        std::unique_ptr<FramePipeline::Frame> pixels = pipeline.acquire();
        readback.collectOldest(pixels->data());
        pipeline.submit(handedOver++, std::move(pixels));
    };
    for (int64_t frame = 0; frame < frames; ++frame) {
        checkForStop();
        drawFrameAt(timeline.frameMs(frame));
        readback.start();
        brvSwapBuffers();
        while (readback.pending() >= readback.depth()) handOverOldest();
        meter.update(pipeline.framesConsumed());
    }
    while (readback.pending() > 0) handOverOldest();
    pipeline.finish();
    checkForStop();
    sink->complete();
    meter.end(frames);
    std::fprintf(stderr, "quorvel-render: %s\n",
                 formatSummary(sink->description(), frames / static_cast<double>(options.fps),
                               {width, height, options.fps, options.fsaa, options.supersample, sink->encoding()},
                               sink->bytesWritten(), meter.elapsed())
                     .c_str());
}
