// show_frame_bench: how long the show's frames take, and how far each is from
// its floor.
//
// For each show time it starts the real show (start-up, pictures, GPU set-up,
// every scene) in a 1024 x 768 context on the manual clock, plays it at 60
// frames per second from a little before that time up to it, then times
// frames from there on. Each frame is timed in its parts, each ending with
// glFinish (on SDL's offscreen driver a swap does not flush):
//   - frame: the clock, the background and every scene drawn, with the
//     multisampled frame's resolve (what bench/frame_floor.h compares);
//   - floor: that frame's floor, drawn right after it under the same load
//     (bench/frame_floor.h: the same clears, and every draw the drawing
//     layer sent, lines included, as the same pixel count in plain or
//     1:1-textured quads);
//   - title: the window title with the time and the frame rate, as the show
//     sets it every frame;
//   - swap: presenting the frame. Only a real window has one: with --window
//     the frames go to an X window (DISPLAY must be set) and the swap copies
//     each frame to the screen; on the offscreen driver it costs nothing;
//   - audio: the music the audio thread renders while one frame is shown
//     (1/60 s of the module at 44100 Hz), timed on its own.
// It prints, per show time, the medians of each part, the frame's ratio to
// its floor and everything a viewer's machine pays per frame, in wall clock
// and in processor time (all threads of the process, llvmpipe's rasterizer
// threads included), once with multisampling off and once with the setup
// dialog's default (FSAA 2); each setting runs in a child process of its
// own, so both see the same show.
//
// Run it from the build folder (or anywhere: it looks for resources/ there):
//     nice ninja -C build bench/show_frame_bench
//     build/bench/show_frame_bench                      # every scene, both settings
//     build/bench/show_frame_bench --times 10,12 --fsaa 0 --detail
//     xvfb-run -s "-screen 0 1280x1024x24" build/bench/show_frame_bench --window
// Wall-clock timings on a shared machine are noisy: run it at a quiet
// moment, or with `nice -n -5`, and compare medians of several runs. The
// processor-time columns count the work done and suffer less from a busy
// machine.
//
// Options: --times S,S,... show times in seconds; --fsaa N,N,... window
// samples (0 = off); --frames N timed frames per time (default 40);
// --warmup S seconds played before each time (default 2); --size WxH;
// --window draw into an X window rather than offscreen; --detail lists the
// frame's passes at each time (a pass: the batches drawn into one target,
// with their kinds, pixels and vertices) with the medians of a few timed
// frames that finish the GL's work only where a pass begins: each pass of
// the frame and of its floor.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <libopenmpt/libopenmpt.hpp>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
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
    bool window = false;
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
        if (flag == "--detail" || flag == "--window") {
            (flag == "--detail" ? options.detail : options.window) = true;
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
}

// The title the show gives every frame.
void setTitle() {
    char title[256];
    std::snprintf(title, sizeof title, "Time: %f s | FPS: %0.2f", brvGetModulePosition() * 0.001, brvGetFPS());
    brvSetWindowTitle(title);
}

void playFrameAt(double timeMs) {
    drawFrameAt(timeMs);
    setTitle();
    brvSwapBuffers();
}

// The show's module, rendered as the audio thread renders it.
class MusicRendering {
public:
    MusicRendering() {
        for (const char* extension : {".xm", ".it", ".s3m", ".mod"}) {
            std::ifstream file(std::string(brvResourceDirectory()) + "/song1" + extension, std::ios::binary);
            if (!file) continue;
            module_ = std::make_unique<openmpt::module>(file);
            return;
        }
        throw "show_frame_bench: no song1 in the resources";
    }
    void seek(double timeMs) { module_->set_position_seconds(timeMs / 1000.0); }
    // One frame's worth (1/60 s) of sound.
    void renderOneFrame() {
        module_->read_interleaved_stereo(kSampleRate, samples_.size() / 2, samples_.data());
    }

private:
    static constexpr int kSampleRate = 44100;
    std::unique_ptr<openmpt::module> module_;
    std::vector<float> samples_ = std::vector<float>(2 * kSampleRate / 60);
};

struct PartTimes {
    std::vector<double> wall, cpu;
    void add(const Stopwatch& watch) {
        wall.push_back(watch.wallMs());
        cpu.push_back(watch.cpuMs());
    }
};

struct Measurement {
    PartTimes frame, floor, title, swap, audio;
    RecordedFrame recorded;
};

template <typename Work>
void timePart(PartTimes& part, Work work) {
    const Stopwatch watch;
    work();
    glFinish();
    part.add(watch);
}

// Frames from `timeMs` on, each in its parts, each followed by the floor of the frame recorded first.
Measurement measureAt(double timeMs, const BenchOptions& options, MusicRendering& music) {
    for (double t = std::max(0.0, timeMs - options.warmupSeconds * 1000.0); t < timeMs; t += kFrameMs)
        playFrameAt(t);
    beginFrameRecording();
    drawFrameAt(timeMs);
    Measurement m;
    m.recorded = endFrameRecording();
    brvSwapBuffers();
    music.seek(timeMs);
    for (int i = 0; i < options.frames; ++i) {
        glFinish();
        timePart(m.frame, [&] { drawFrameAt(timeMs + (i + 1) * kFrameMs); });
        timePart(m.title, setTitle);
        // SDL's swap itself: the engine's would also wait for the frame pacer.
        timePart(m.swap, [] { SDL_GL_SwapWindow(brvGetWindow()); });
        timePart(m.floor, [&] { replayFloor(m.recorded); });
        timePart(m.audio, [&] { music.renderOneFrame(); });
    }
    return m;
}

void printMeasurement(const ShowTime& time, const Measurement& m) {
    const auto columns = [&m](const std::vector<double> PartTimes::*clock) {
        const double frame = median(m.frame.*clock), floor = median(m.floor.*clock);
        const double title = median(m.title.*clock), swap = median(m.swap.*clock), audio = median(m.audio.*clock);
        std::printf("  %7.2f %7.2f %5.2f %6.2f %6.2f %6.2f %7.2f", frame, floor, frame / floor, title, swap, audio,
                    frame + title + swap + audio);
    };
    std::printf("  %7.1f s", time.seconds);
    columns(&PartTimes::wall);
    columns(&PartTimes::cpu);
    std::printf(" %7zu   %s\n", m.recorded.batches.size(), time.what);
}

// One pass's line: where it draws, its batches by kind, its pixels.
std::string describePass(const RecordedFrame& frame, int pass) {
    const FloorBatch* first = nullptr;
    std::map<std::string, int> kinds;
    double pixels = 0.0;
    size_t vertices = 0;
    for (const FloorBatch& batch : frame.batches) {
        if (batch.pass != pass) continue;
        if (!first) first = &batch;
        std::string kind = describeBatch(batch).substr(0, 6);
        kind.erase(kind.find_last_not_of(' ') + 1);
        if (batch.smooth) kind += " smoothed";
        ++kinds[kind];
        pixels += batch.pixels;
        vertices += static_cast<size_t>(batch.vertices);
    }
    if (!first) return "";
    const char* where = !first->toWindow ? "target" : first->frameFramebuffer ? "frame" : "window";
    std::string text = std::string(where) + " " + std::to_string(first->viewport[2]) + " x " +
                       std::to_string(first->viewport[3]) + ": ";
    for (const auto& [kind, count] : kinds) text += std::to_string(count) + " " + kind + ", ";
    char tail[80];
    std::snprintf(tail, sizeof tail, "%.0f px, %zu vertices", pixels, vertices);
    return text + tail;
}

// Where the frame at `timeMs` goes, pass by pass: medians over a few timed
// recordings of the frame and of its floor.
void printPasses(double timeMs) {
    constexpr int kRecordings = 7;
    RecordedFrame first;
    std::vector<std::vector<double>> framePass, floorPass;
    std::vector<double> before;
    for (int i = 0; i < kRecordings; ++i) {
        beginFrameRecording(true);
        drawFrameAt(timeMs + i * kFrameMs);
        RecordedFrame frame = endFrameRecording();
        brvSwapBuffers();
        std::vector<double> floorMs;
        replayFloor(frame, &floorMs);
        if (i == 0) first = frame;
        if (frame.passMs.size() != first.passMs.size() || floorMs.size() != frame.passMs.size()) continue;
        framePass.resize(frame.passMs.size());
        floorPass.resize(frame.passMs.size());
        for (size_t p = 0; p < frame.passMs.size(); ++p) {
            framePass[p].push_back(frame.passMs[p]);
            floorPass[p].push_back(floorMs[p]);
        }
        before.push_back(frame.beforeMs);
    }
    std::printf("      frame ms  floor ms   pass\n");
    std::printf("     %9.2f             before the first pass\n", median(before));
    for (size_t p = 0; p < framePass.size(); ++p)
        std::printf("     %9.2f %9.2f   %s\n", median(framePass[p]), median(floorPass[p]),
                    describePass(first, static_cast<int>(p)).c_str());
}

void runSetting(const BenchOptions& options, int fsaa) {
    DisplaySettings settings;
    settings.resetDefaults();
    settings.accept({.width = options.width, .height = options.height, .fullscreen = false, .sound = false,
                     .alwaysOnTop = false, .fsaa = fsaa, .aspectIndex = 0});
    brvUseManualClock();
    brvSetManualClockPosition(0.0);
    startShow(settings);
    std::printf("\n%d x %d %s, multisampling %s; median of %d frames after %.1f s played\n", options.width,
                options.height, options.window ? "X window" : "offscreen",
                fsaa > 0 ? (std::to_string(fsaa) + " samples").c_str() : "off", options.frames,
                options.warmupSeconds);
    std::printf("             ------------------ wall clock, ms ------------------"
                "   --------------- processor time, ms ----------------\n");
    std::printf("  show time    frame   floor ratio  title   swap  audio     all"
                "    frame   floor ratio  title   swap  audio     all batches\n");
    std::fflush(stdout);
    MusicRendering music;
    for (const ShowTime& time : options.times) {
        printMeasurement(time, measureAt(time.seconds * 1000.0, options, music));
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
    if (!options.window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    enterResourceFolder();
    int status = 0;
    for (int fsaa : options.fsaaSettings) status |= runInChild(options, fsaa);
    return status;
}
