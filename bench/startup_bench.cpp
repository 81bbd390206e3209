// startup_bench: how long the show takes from the setup dialog's "Show" to
// its first frame on screen.
//
// Each run is a child process of its own, so every run loads the graphics
// driver afresh as the show does. It does what pressing "Show" does with the
// dialog's defaults (1024 x 768, full screen, sound, FSAA 2 unless told
// otherwise), then draws the first frame and waits for it with glFinish. It
// prints every run and the median, in milliseconds of wall clock.
//
// As in the show, the graphics driver starts loading when the dialog opens;
// "Show" is pressed after --dialog-ms (1000 unless told otherwise: a quick
// reader), and the time counts from there.
//
// It draws wherever SDL would put the show's window: under X when DISPLAY is
// set, otherwise on the offscreen driver. Mesa keeps compiled shaders in its
// disk cache (~/.cache/mesa_shader_cache): the first run after a driver or
// shader change pays for compiling them; MESA_SHADER_CACHE_DISABLE=true
// measures that cold case every time.
//
//     build/bench/startup_bench                 # 5 runs, dialog defaults
//     build/bench/startup_bench --runs 9 --fsaa 0 --dialog-ms 0
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/resource_folder.h"
#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/driver_warmup.h"
#include "host/huge_pages.h"
#include "host/setup_dialog.h"
#include "host/show_frame.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

struct Options {
    int runs = 5;
    int fsaa = 2;
    int dialogMs = 1000;
};

int numberUpTo(long largest, const std::string& flag, const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > largest)
        throw flag + ": not a number from 0 to " + std::to_string(largest);
    return static_cast<int>(value);
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) throw flag + " needs a value";
        if (flag == "--runs")
            options.runs = std::max(1, numberUpTo(64, flag, argv[++i]));
        else if (flag == "--fsaa")
            options.fsaa = numberUpTo(64, flag, argv[++i]);
        else if (flag == "--dialog-ms")
            options.dialogMs = numberUpTo(60000, flag, argv[++i]);
        else
            throw "unknown option " + flag;
    }
    return options;
}

// In the child: the dialog as it opens, with only the FSAA entry changed,
// then from "Show" to the first frame finished, in ms.
double startAndDrawFirstFrame(int fsaa, int dialogMs) {
    GraphicsDriverWarmUp driverWarmUp;
    driverWarmUp.start();
    DisplaySettings settings;
    settings.resetDefaults();
    SetupDialog dialog(settings);
    const auto& entries = SetupDialog::kFsaaEntries;
    const auto entry = std::find(entries.begin(), entries.end(), std::to_string(fsaa));
    if (entry == entries.end()) throw "startup_bench: FSAA must be one of the dialog's entries: 0, 2, 4 or 6";
    dialog.handle({SetupEvent::selectFsaa, static_cast<int>(entry - entries.begin())});
    std::this_thread::sleep_for(std::chrono::milliseconds(dialogMs));
    const auto pressed = std::chrono::steady_clock::now();
    dialog.handle({SetupEvent::show});
    startShow(settings);
    brvUpdateTimer();
    drawShowFrame();
    glFinish();
    brvSwapBuffers();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
}

// The child writes its time to the pipe; nothing on failure.
bool runOnce(const Options& options, double* ms) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(ends[0]);
        int status = 0;
        try {
            clearColour = Vector3(1.0f, 1.0f, 1.0f);
            brvSetLogging(0);
            const double elapsed = startAndDrawFirstFrame(options.fsaa, options.dialogMs);
            status = write(ends[1], &elapsed, sizeof elapsed) == sizeof elapsed ? 0 : 1;
        } catch (const char* text) {
            reportEngineFailure(text);
            status = 1;
        }
        shutdownShow();
        _exit(status);
    }
    close(ends[1]);
    const bool got = read(ends[0], ms, sizeof *ms) == sizeof *ms;
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    useHugePagesForLargeBlocks();  // as the show does
    Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::string& problem) {
        std::fprintf(stderr, "startup_bench: %s\n", problem.c_str());
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    enterResourceFolder();
    std::vector<double> times;
    for (int run = 0; run < options.runs; ++run) {
        double ms = 0.0;
        if (!runOnce(options, &ms)) {
            std::fprintf(stderr, "startup_bench: run %d failed\n", run + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms\n", run + 1, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("\"Show\" to first frame, FSAA %d, %s: median %.1f ms (fastest %.1f, slowest %.1f) of %d runs\n",
                options.fsaa, SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "x11",
                times[times.size() / 2], times.front(), times.back(), options.runs);
    return 0;
}
