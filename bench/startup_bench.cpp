// startup_bench: how quickly the show starts, against two minimal programs
// started in the same rounds.
//
// Run it through bench/startup.sh, which gives it an X server of its own
// (Xvfb with a session bus, as a desktop has); it needs DISPLAY.
//
// What it measures, from outside the programs (bench/screen_watcher.h):
//   - launch to the setup dialog drawn on screen, against a minimal GTK 3
//     window with one button (bench/yardsticks/minimal_gtk_window.c), launch
//     to its window drawn;
//   - "Show" (Return typed into the dialog after --dialog-ms, a reader's
//     time) to the show's first titled frame drawn, against a minimal SDL 2 +
//     OpenGL program (bench/yardsticks/minimal_gl_window.c: 1024 x 768, 4
//     samples, clears, titles and swaps each frame) started cold, launch to
//     its first titled frame drawn.
// Every round runs each program once, in turn (the order reverses every
// other round), and the medians and their ratios are printed: on a shared
// machine only ratios from the same rounds mean anything. --show PATH (more
// than once) measures several builds of the show side by side, e.g. before
// and after a change. --cold-cache gives every run an empty Mesa shader
// cache, as on a viewer's first run.
//
// Then where the time after "Show" goes: the same start-up in a child of the
// benchmark (the driver loading while the dialog is open, the dialog's
// defaults, --dialog-ms of reading), timed step by step, then the first two
// frames (each drawn, titled, swapped and finished).
//
//     bench/startup.sh build                       # 5 rounds
//     bench/startup.sh build --rounds 9 --show old/quorvel --show build/quorvel
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/resource_folder.h"
#include "bench/screen_watcher.h"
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

constexpr const char* kDialogTitle = "Quorvel Invitation";
constexpr const char* kFrameTitlePrefix = "Time:";
constexpr double kPatienceMs = 60000.0;

struct Options {
    int rounds = 5;
    int dialogMs = 1000;
    bool coldCache = false;
    std::vector<std::string> shows;
    // The step-by-step start-up only: the dialog's defaults but these.
    int fsaa = 2;
    bool windowed = false;
    bool stepsOnly = false;
};

int numberFromTo(long smallest, long largest, const std::string& flag, const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < smallest || value > largest)
        throw flag + ": not a number from " + std::to_string(smallest) + " to " + std::to_string(largest);
    return static_cast<int>(value);
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--cold-cache" || flag == "--windowed" || flag == "--steps-only") {
            (flag == "--cold-cache" ? options.coldCache : flag == "--windowed" ? options.windowed : options.stepsOnly) =
                true;
            continue;
        }
        if (i + 1 >= argc) throw flag + " needs a value";
        if (flag == "--rounds")
            options.rounds = numberFromTo(1, 99, flag, argv[++i]);
        else if (flag == "--dialog-ms")
            options.dialogMs = numberFromTo(1, 60000, flag, argv[++i]);
        else if (flag == "--fsaa")
            options.fsaa = numberFromTo(0, 6, flag, argv[++i]);
        else if (flag == "--show")
            options.shows.push_back(std::filesystem::absolute(argv[++i]).string());
        else
            throw "unknown option " + flag;
    }
    return options;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::string benchFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// ---------------------------------------------------------------- programs

// A program under watch, started with an empty shader cache of its own if asked.
class Program {
public:
    Program(const std::string& path, bool coldCache) {
        if (coldCache) {
            char folder[] = "/tmp/startup-bench-cache-XXXXXX";
            if (mkdtemp(folder)) cacheFolder_ = folder;
        }
        launchedMs_ = ScreenWatcher::nowMs();
        pid_ = fork();
        if (pid_ == 0) {
            if (!cacheFolder_.empty()) {
                setenv("MESA_SHADER_CACHE_DIR", cacheFolder_.c_str(), 1);
                setenv("MESA_GLSL_CACHE_DIR", cacheFolder_.c_str(), 1);
            }
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            std::fprintf(stderr, "startup_bench: cannot start %s\n", path.c_str());
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (!cacheFolder_.empty()) std::filesystem::remove_all(cacheFolder_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    double launchedMs() const { return launchedMs_; }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
    double launchedMs_ = 0.0;
    std::string cacheFolder_;
};

// Launch to the first drawing in the program's first window, in ms; -1 if none came.
double timeToWindowDrawn(ScreenWatcher& screen, const std::string& path, bool coldCache) {
    screen.forget();
    Program program(path, coldCache);
    const auto drawn = [&screen] {
        return !screen.windows().empty() && screen.windows().front().drawnMs >= 0.0;
    };
    if (!screen.waitFor(drawn, kPatienceMs)) return -1.0;
    return screen.windows().front().drawnMs - program.launchedMs();
}

double timeToTitledFrame(ScreenWatcher& screen, const std::string& path, bool coldCache) {
    screen.forget();
    Program program(path, coldCache);
    if (!screen.waitFor([&screen] { return screen.windowWithTitledFrame() != nullptr; }, kPatienceMs)) return -1.0;
    return screen.windowWithTitledFrame()->titledFrameMs - program.launchedMs();
}

struct ShowTimes {
    double dialogMs = -1.0;
    double frameMs = -1.0;
};

// Launch to the dialog drawn; Return after the reader's time; "Show" to the first titled frame.
ShowTimes timeShow(ScreenWatcher& screen, const std::string& path, const Options& options) {
    screen.forget();
    Program program(path, options.coldCache);
    ShowTimes times;
    const auto dialogDrawn = [&screen] {
        const SeenWindow* dialog = screen.windowTitled(kDialogTitle);
        return dialog && dialog->drawnMs >= 0.0;
    };
    if (!screen.waitFor(dialogDrawn, kPatienceMs)) return times;
    const SeenWindow* dialog = screen.windowTitled(kDialogTitle);
    times.dialogMs = dialog->drawnMs - program.launchedMs();
    const Window dialogWindow = dialog->id;
    screen.waitFor([] { return false; }, options.dialogMs);
    const double pressedMs = ScreenWatcher::nowMs();
    screen.pressReturnIn(dialogWindow);
    if (!screen.waitFor([&screen] { return screen.windowWithTitledFrame() != nullptr; }, kPatienceMs))
        return times;
    times.frameMs = screen.windowWithTitledFrame()->titledFrameMs - pressedMs;
    return times;
}

// ---------------------------------------------------------------- rounds

struct RoundFigures {
    std::vector<double> gtkWindow, glWindow;
    std::map<std::string, std::vector<double>> dialog, showFrame;
};

bool runRound(ScreenWatcher& screen, const Options& options, int round, RoundFigures& figures) {
    const std::string folder = benchFolder();
    std::vector<std::function<bool()>> runs;
    runs.push_back([&] {
        const double ms = timeToWindowDrawn(screen, folder + "/minimal_gtk_window", options.coldCache);
        figures.gtkWindow.push_back(ms);
        std::printf("  minimal GTK window drawn %.0f ms", ms);
        return ms >= 0.0;
    });
    for (const std::string& show : options.shows)
        runs.push_back([&, show] {
            const ShowTimes times = timeShow(screen, show, options);
            figures.dialog[show].push_back(times.dialogMs);
            figures.showFrame[show].push_back(times.frameMs);
            std::printf("  %s: dialog %.0f ms, \"Show\" to frame %.0f ms", show.c_str(), times.dialogMs,
                        times.frameMs);
            return times.dialogMs >= 0.0 && times.frameMs >= 0.0;
        });
    runs.push_back([&] {
        const double ms = timeToTitledFrame(screen, folder + "/minimal_gl_window", options.coldCache);
        figures.glWindow.push_back(ms);
        std::printf("  minimal GL window's frame %.0f ms", ms);
        return ms >= 0.0;
    });
    if (round % 2 == 1) std::reverse(runs.begin(), runs.end());
    std::printf("round %d:", round + 1);
    bool allSeen = true;
    for (auto& run : runs) {
        allSeen = run() && allSeen;
        std::printf(";");
        std::fflush(stdout);
    }
    std::printf("\n");
    return allSeen;
}

void printRatios(const Options& options, const RoundFigures& figures) {
    const double gtk = median(figures.gtkWindow), gl = median(figures.glWindow);
    std::printf("\nmedians of %d rounds%s:\n", options.rounds, options.coldCache ? ", empty shader cache" : "");
    std::printf("  minimal GTK window: launch to drawn                  %7.0f ms\n", gtk);
    std::printf("  minimal GL window (cold): launch to first titled frame %5.0f ms\n", gl);
    for (const std::string& show : options.shows) {
        const double dialog = median(figures.dialog.at(show)), frame = median(figures.showFrame.at(show));
        std::printf("  %s\n", show.c_str());
        std::printf("    launch to dialog drawn              %7.0f ms = %.2fx the GTK window (goal <= 1.10x)\n",
                    dialog, dialog / gtk);
        std::printf("    \"Show\" to first titled frame drawn   %7.0f ms = %.2fx the cold GL window (goal <= 0.70x)\n",
                    frame, frame / gl);
    }
}

// ---------------------------------------------------------------- phases

using Clock = std::chrono::steady_clock;
Clock::time_point phaseStart;
std::vector<std::pair<std::string, double>> phases;

void notePhase(const char* name) {
    const Clock::time_point now = Clock::now();
    phases.emplace_back(name, std::chrono::duration<double, std::milli>(now - phaseStart).count());
    phaseStart = now;
}

void drawTitledFrame() {
    brvUpdateTimer();
    drawShowFrame();
    char title[256];
    std::snprintf(title, sizeof title, "Time: %f s | FPS: %0.2f", brvGetModulePosition() * 0.001, brvGetFPS());
    brvSetWindowTitle(title);
    brvSwapBuffers();
    glFinish();
}

// In the child: what main() does with the dialog's defaults, timed step by step.
void startAndDrawTwoFrames(const Options& options) {
    GraphicsDriverWarmUp driverWarmUp;
    driverWarmUp.start();
    startDecodingPicturesEarly();
    DisplaySettings settings;
    settings.resetDefaults();
    SetupDialog dialog(settings);
    const auto& entries = SetupDialog::kFsaaEntries;
    const auto entry = std::find(entries.begin(), entries.end(), std::to_string(options.fsaa));
    if (entry == entries.end()) throw "startup_bench: FSAA must be one of the dialog's entries: 0, 2, 4 or 6";
    dialog.handle({SetupEvent::selectFsaa, static_cast<int>(entry - entries.begin())});
    if (options.windowed) dialog.handle({SetupEvent::checkFullscreen, 0});
    std::this_thread::sleep_for(std::chrono::milliseconds(options.dialogMs));
    dialog.handle({SetupEvent::show});
    phaseStart = Clock::now();
    startShow(settings, notePhase);
    drawTitledFrame();
    notePhase("first frame");
    drawTitledFrame();
    notePhase("second frame");
}

// The child writes its phases to the pipe as (ms) in order; nothing on failure.
bool timePhasesOnce(const Options& options, std::vector<std::pair<std::string, double>>& result) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(ends[0]);
        int status = 0;
        char cacheFolder[] = "/tmp/startup-bench-cache-XXXXXX";
        if (options.coldCache && mkdtemp(cacheFolder)) {
            setenv("MESA_SHADER_CACHE_DIR", cacheFolder, 1);
            setenv("MESA_GLSL_CACHE_DIR", cacheFolder, 1);
        }
        try {
            clearColour = Vector3(1.0f, 1.0f, 1.0f);
            brvSetLogging(0);
            startAndDrawTwoFrames(options);
            std::string text;
            for (const auto& [name, ms] : phases) text += name + "=" + std::to_string(ms) + "\n";
            status = write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
        } catch (const char* text) {
            reportEngineFailure(text);
            status = 1;
        }
        shutdownShow();
        if (options.coldCache) std::filesystem::remove_all(cacheFolder);
        _exit(status);
    }
    close(ends[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        result.emplace_back(line.substr(0, equals), std::stod(line.substr(equals + 1)));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !result.empty();
}

void printPhases(const Options& options) {
    std::vector<std::string> names;
    std::map<std::string, std::vector<double>> times;
    for (int run = 0; run < options.rounds; ++run) {
        std::vector<std::pair<std::string, double>> result;
        if (!timePhasesOnce(options, result)) {
            std::fprintf(stderr, "startup_bench: the step-by-step start-up failed\n");
            return;
        }
        for (const auto& [name, ms] : result) {
            if (!times.count(name)) names.push_back(name);
            times[name].push_back(ms);
        }
    }
    std::printf("\nafter \"Show\", step by step (dialog defaults but FSAA %d%s%s, in the benchmark's own process; "
                "median of %d):\n", options.fsaa, options.windowed ? ", in a window" : "",
                options.coldCache ? ", empty shader cache" : "", options.rounds);
    double total = 0.0;
    for (const std::string& name : names) {
        const double ms = median(times[name]);
        total += ms;
        std::printf("  %-24s %7.1f ms\n", name.c_str(), ms);
    }
    std::printf("  %-24s %7.1f ms (sum of the medians)\n", "in all", total);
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
    if (options.shows.empty())
        options.shows.push_back(std::filesystem::path(benchFolder()).parent_path().string() + "/quorvel");
    enterResourceFolder();
    ScreenWatcher screen;
    if (const std::string problem = screen.open(kFrameTitlePrefix); !problem.empty()) {
        std::fprintf(stderr, "startup_bench: %s (run it through bench/startup.sh)\n", problem.c_str());
        return 2;
    }
    RoundFigures figures;
    for (int round = 0; round < options.rounds && !options.stepsOnly; ++round) {
        if (!runRound(screen, options, round, figures)) {
            std::fprintf(stderr, "startup_bench: a program showed nothing within %.0f s\n", kPatienceMs / 1000);
            return 1;
        }
    }
    screen.close();
    if (!options.stepsOnly) printRatios(options, figures);
    printPhases(options);
    return 0;
}
