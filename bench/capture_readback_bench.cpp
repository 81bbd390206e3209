// capture_readback_bench: what a capture costs before anything is written.
//
// Plays the frames a capture with the same arguments would play (offscreen,
// on the manual clock), draws each, filters it down when supersampling and
// reads it back through the capture's own pixel buffers, then throws the
// pixels away. Its speed is the ceiling for --frames and --video: the ratio
// of a capture's speed to this one's is what writing costs.
//
//   build/bench/capture_readback_bench [--from S] [--to S] [--size WxH] [--fps N] [--fsaa N] [--supersample K]
//
// Prints one line: "read back N frames of WxH in T s: F frames/s, X.XXx real time".
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/resource_folder.h"
#include "engine/brenvalis.h"
#include "host/show_lifecycle.h"
#include "tools/render/capture_timeline.h"
#include "tools/render/frame_readback.h"
#include "tools/render/render_job.h"
#include "tools/render/render_options.h"

using namespace KORVANE_BRENVALIS;

namespace {

double readBackEveryFrame(const RenderOptions& options, int64_t& frames) {
    const FrameTimeline timeline{options.fromSeconds, options.toSeconds, options.fps};
    frames = timeline.frameCount();
    std::vector<unsigned char> pixels(static_cast<size_t>(options.width) * options.height * 4);
    FrameReadback readback(options.width, options.height);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t frame = 0; frame < frames; ++frame) {
        drawFrameAt(timeline.frameMs(frame));
        readback.start();
        brvSwapBuffers();
        while (readback.pending() >= readback.depth()) readback.collectOldest(pixels.data());
    }
    while (readback.pending() > 0) readback.collectOldest(pixels.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    enterResourceFolder();
    // The options are the capture's; a frames job stands for any capture here.
    std::vector<std::string> arguments = {"--frames", "unused"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    RenderOptions options;
    const std::string problem = parseRenderOptions(arguments, options);
    if (!problem.empty() || options.helpWanted) {
        std::fprintf(stderr, "capture_readback_bench: %s\n", problem.empty() ? "see the header comment" : problem.c_str());
        return 2;
    }
    int64_t frames = 0;
    double seconds = 0.0;
    try {
        startOffscreenShow(options);
        beginFramePictures(options);
        replayShowUntil(options.fromSeconds, options.fps);
        seconds = readBackEveryFrame(options, frames);
    } catch (const char* text) {
        std::fprintf(stderr, "capture_readback_bench: %s\n", text);
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "capture_readback_bench: %s\n", failure.what());
        return 1;
    }
    endFramePictures();
    shutdownShow();
    std::printf("read back %lld frames of %dx%d in %.2f s: %.1f frames/s, %.2fx real time\n",
                static_cast<long long>(frames), options.width, options.height, seconds, frames / seconds,
                frames / seconds / options.fps);
    return 0;
}
