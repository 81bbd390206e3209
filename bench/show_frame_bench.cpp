// show_frame_bench: how long the show's frames take, and how far each is from
// its floor.
//
// For each show time it starts the real show (start-up, pictures, GPU set-up,
// every scene) in an offscreen 1024 x 768 context on the manual clock, plays
// it at 60 frames per second from a little before that time up to it, then
// times whole frames from there on (each ending with glFinish: on SDL's
// offscreen driver a swap does not flush). After every frame it draws that
// frame's floor (bench/frame_floor.h: the same clears, the same pixel counts
// as plain or 1:1-textured quads, the same lines unsmoothed) and times it
// too, so both are measured under the same load. It prints, per show time,
// the median frame, the median floor and their ratio, once with
// multisampling off and once with the setup dialog's default (FSAA 2); each
// setting runs in a child process of its own, so both see the same show.
// With FSAA a frame with edges ends with its resolve into the window (the
// engine's multisampled frame framebuffer); where the window takes the
// samples itself, the offscreen driver never resolves them, although the
// swap in a real window does.
//
// Run it from the build folder (or anywhere: it looks for resources/ there):
//     nice ninja -C build bench/show_frame_bench
//     build/bench/show_frame_bench                      # every scene, both settings
//     build/bench/show_frame_bench --times 10,12 --fsaa 0 --detail
//     build/bench/show_frame_bench --frames 60 --warmup 3
// Wall-clock timings on a shared machine are noisy: run it at a quiet
// moment, or with `nice -n -5`, and compare medians of several runs. The
// processor-time columns (all threads of the process, llvmpipe's included)
// count the work done and suffer less from a busy machine.
//
// Options: --times S,S,... show times in seconds; --fsaa N,N,... window
// samples (0 = off); --frames N timed frames per time (default 40);
// --warmup S seconds played before each time (default 2); --size WxH;
// --detail lists every batch of the frame at each time (kind, target,
// pixels written, vertices) with the medians of a few timed frames that
// finish the GL's work around every batch: the time since the previous batch
// (state changes, framebuffer switches, CPU work), the batch, its floor.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frame_floor.h"
#include "bench/resource_folder.h"
#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/huge_pages.h"
#include "host/show_frame.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

struct ShowTime {
    double seconds;
    const char* what;
};

// 5, 10, 15 s: the opening at its line-only, growing and beating stages; then
// one time inside every scene. Scenes add theirs here.
const std::vector<ShowTime> kDefaultTimes = {
    {5.0, "opening: lines"},      {10.0, "opening: blob"},     {15.0, "opening: beating blob"},
    {25.0, "teaser text"},        {45.0, "invitation"},        {80.0, "programme"},
    {124.0, "cow meadow"},        {140.0, "tunnel, greetings"}, {155.0, "tunnel, greetings"},
    {170.0, "credits"},           {175.0, "credits"},          {200.0, "night sky"},
    {212.0, "night sky"},
};

struct BenchOptions {
    std::vector<ShowTime> times = kDefaultTimes;
    std::vector<int> fsaaSettings = {0, 2};
    int frames = 40;
    double warmupSeconds = 2.0;
    int width = 1024;
    int height = 768;
    bool detail = false;
};

constexpr double kFrameMs = 1000.0 / 60.0;

std::vector<double> parseList(const std::string& text) {
    std::vector<double> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        char* end = nullptr;
        const double value = std::strtod(item.c_str(), &end);
        if (end == item.c_str() || *end != '\0' || !std::isfinite(value) || value < 0.0)
            throw std::string("not a list of numbers: ") + text;
        values.push_back(value);
    }
    if (values.empty()) throw std::string("an empty list");
    return values;
}

BenchOptions parseOptions(int argc, char** argv) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--detail") {
            options.detail = true;
            continue;
        }
        if (i + 1 >= argc) throw flag + " needs a value";
        const std::string value = argv[++i];
        if (flag == "--times") {
            options.times.clear();
            for (double seconds : parseList(value)) options.times.push_back({seconds, ""});
        } else if (flag == "--fsaa") {
            options.fsaaSettings.clear();
            for (double samples : parseList(value)) options.fsaaSettings.push_back(static_cast<int>(samples));
        } else if (flag == "--frames") {
            options.frames = std::max(1, static_cast<int>(parseList(value).front()));
        } else if (flag == "--warmup") {
            options.warmupSeconds = parseList(value).front();
        } else if (flag == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
                options.height < 16)
                throw "--size: not a size like 1024x768: " + value;
        } else {
            throw "unknown option " + flag;
        }
    }
    return options;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Wall-clock and processor time (every thread of the process, llvmpipe's
// rasterizer threads included) since a start.
struct Stopwatch {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double processorMs = processorNowMs();

    static double processorNowMs() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    }
    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    }
    double cpuMs() const { return processorNowMs() - processorMs; }
};

void drawFrameAt(double timeMs) {
    brvSetManualClockPosition(timeMs);
    brvUpdateTimer();
    drawShowFrame();
    brvSwapBuffers();
}

struct Measurement {
    double frameMs;
    double floorMs;
    double frameCpuMs;
    double floorCpuMs;
    RecordedFrame recorded;
};

// Frames from `timeMs` on, each followed by the floor of the frame recorded first.
Measurement measureAt(double timeMs, const BenchOptions& options) {
    for (double t = std::max(0.0, timeMs - options.warmupSeconds * 1000.0); t < timeMs; t += kFrameMs) drawFrameAt(t);
    beginFrameRecording();
    drawFrameAt(timeMs);
    Measurement result{0.0, 0.0, 0.0, 0.0, endFrameRecording()};
    std::vector<double> frames, floors, frameCpu, floorCpu;
    for (int i = 0; i < options.frames; ++i) {
        glFinish();
        const Stopwatch frame;
        drawFrameAt(timeMs + (i + 1) * kFrameMs);
        glFinish();
        frames.push_back(frame.wallMs());
        frameCpu.push_back(frame.cpuMs());
        const Stopwatch floor;
        replayFloor(result.recorded);
        glFinish();
        floors.push_back(floor.wallMs());
        floorCpu.push_back(floor.cpuMs());
    }
    result.frameMs = median(frames);
    result.floorMs = median(floors);
    result.frameCpuMs = median(frameCpu);
    result.floorCpuMs = median(floorCpu);
    return result;
}

// Where the frame at `timeMs` goes: medians over a few timed recordings, per
// batch: the work since the previous batch, the batch, and its floor.
void printPasses(double timeMs) {
    constexpr int kRecordings = 7;
    std::vector<std::vector<double>> before, draw, floor;
    std::vector<double> after;
    RecordedFrame first;
    for (int i = 0; i < kRecordings; ++i) {
        beginFrameRecording(true);
        drawFrameAt(timeMs + i * kFrameMs);
        RecordedFrame frame = endFrameRecording();
        std::vector<double> floorMs;
        replayFloor(frame, &floorMs);
        if (i == 0) first = frame;
        if (frame.batches.size() != first.batches.size()) continue;
        before.resize(frame.batches.size());
        draw.resize(frame.batches.size());
        floor.resize(frame.batches.size());
        for (size_t b = 0; b < frame.batches.size(); ++b) {
            before[b].push_back(frame.batches[b].beforeMs);
            draw[b].push_back(frame.batches[b].drawMs);
            floor[b].push_back(floorMs[b]);
        }
        after.push_back(frame.afterMs);
    }
    std::printf("      before ms   draw ms  floor ms   batch\n");
    for (size_t b = 0; b < first.batches.size(); ++b)
        std::printf("     %9.2f %9.2f %9.2f   %s\n", median(before[b]), median(draw[b]), median(floor[b]),
                    describeBatch(first.batches[b]).c_str());
    std::printf("     %9.2f                       to the end of the frame\n", median(after));
}

void runSetting(const BenchOptions& options, int fsaa) {
    DisplaySettings settings;
    settings.resetDefaults();
    settings.accept({.width = options.width, .height = options.height, .fullscreen = false, .sound = false,
                     .alwaysOnTop = false, .fsaa = fsaa, .aspectIndex = 0});
    brvUseManualClock();
    brvSetManualClockPosition(0.0);
    startShow(settings);
    std::printf("\n%d x %d, multisampling %s; median of %d frames after %.1f s played\n", options.width,
                options.height, fsaa > 0 ? (std::to_string(fsaa) + " samples").c_str() : "off", options.frames,
                options.warmupSeconds);
    std::printf("             ------ wall clock ------   ---- processor time ---\n");
    std::printf("  show time   frame ms   floor ms   ratio   frame ms   floor ms   ratio   batches\n");
    std::fflush(stdout);
    for (const ShowTime& time : options.times) {
        const Measurement m = measureAt(time.seconds * 1000.0, options);
        std::printf("  %7.1f s  %9.2f  %9.2f  %6.2f  %9.2f  %9.2f  %6.2f  %8zu   %s\n", time.seconds, m.frameMs,
                    m.floorMs, m.frameMs / m.floorMs, m.frameCpuMs, m.floorCpuMs, m.frameCpuMs / m.floorCpuMs,
                    m.recorded.batches.size(), time.what);
        if (options.detail) printPasses(time.seconds * 1000.0);
        std::fflush(stdout);
    }
    releaseFloorTargets();
}

int runInChild(const BenchOptions& options, int fsaa) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        int status = 0;
        try {
            clearColour = Vector3(1.0f, 1.0f, 1.0f);
            brvSetLogging(0);
            runSetting(options, fsaa);
        } catch (const char* text) {
            reportEngineFailure(text);
            status = 1;
        }
        shutdownShow();
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    useHugePagesForLargeBlocks();  // as the show does
    BenchOptions options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::string& problem) {
        std::fprintf(stderr, "show_frame_bench: %s\n", problem.c_str());
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    enterResourceFolder();
    int status = 0;
    for (int fsaa : options.fsaaSettings) status |= runInChild(options, fsaa);
    return status;
}
