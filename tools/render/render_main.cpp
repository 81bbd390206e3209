// quorvel-render: plays the show without a window at a fixed frame rate and
// writes one frame as a PNG, a video with the music, or numbered PNGs. The
// same arguments always give the same pictures.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/huge_pages.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"
#include "tools/render/frame_files.h"
#include "tools/render/output_file.h"
#include "tools/render/render_job.h"
#include "tools/render/render_options.h"
#include "tools/render/stop_signals.h"
#include "tools/render/video_encoder.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kBadArguments = 2;

int refuse(const std::string& reason, bool withUsage) {
    std::fprintf(stderr, "quorvel-render: %s\n%s", reason.c_str(), withUsage ? kRenderUsage : "");
    return kBadArguments;
}

// A directory that mixed two runs would look like one; its earlier frames
// are replaced only when asked.
std::string earlierFramesProblem(const RenderOptions& options) {
    const std::vector<std::string> earlier = frameFilesIn(options.outPath);
    if (earlier.empty() || options.overwrite) return "";
    return options.outPath + " already holds " + std::to_string(earlier.size()) + " frames (" + earlier.front() +
           " ...); give --overwrite to replace them, or another directory";
}

std::string checkOutput(const RenderOptions& options) {
    switch (options.job) {
        case RenderJob::still: return checkOutputPath(options.outPath, TargetKind::file, true);
        case RenderJob::video: {
            const std::string problem = checkOutputPath(options.outPath, TargetKind::file, false);
            return problem.empty() ? videoFormatProblem(options.outPath, options.audio) : problem;
        }
        case RenderJob::frames: {
            const std::string problem = checkOutputPath(options.outPath, TargetKind::directory, false);
            return problem.empty() ? earlierFramesProblem(options) : problem;
        }
    }
    return "";
}

// Asked for more samples than the driver draws, the engine would go on with
// none at all; a capture is made to be watched, so that is refused instead.
// A driver too old to say (no multisampled framebuffers) keeps the window's
// own samples, as the live show does.
void checkSamples(int fsaa) {
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {}
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (glGetError() == GL_NO_ERROR && fsaa > most)
        throw std::runtime_error("--fsaa " + std::to_string(fsaa) + ": this driver draws at most " +
                                 std::to_string(most) + " samples a pixel; choose a lower --fsaa");
}

void startOffscreenShow(const RenderOptions& options) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Our own stop handlers stay: SDL's would only queue a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    clearColour = Vector3(1.0f, 1.0f, 1.0f);
    brvSetLogging(0);
    DisplaySettings settings;
    settings.resetDefaults();
    settings.accept({.width = options.width * options.supersample,
                     .height = options.height * options.supersample,
                     .fullscreen = false,
                     .sound = false,
                     .alwaysOnTop = false,
                     .fsaa = options.fsaa,
                     .aspectIndex = 0});
    brvSetPictureShape(options.aspectWidth, options.aspectHeight);
    brvUseManualClock();
    brvSetManualClockPosition(0.0);
    startShow(settings);
    checkSamples(options.fsaa);
}

int runJob(const RenderOptions& options) {
    int status = 1;
    try {
        startOffscreenShow(options);
        beginFramePictures(options);
        // A signal that came while the show started up stops the job before it writes anything.
        checkForStop();
        if (options.job == RenderJob::still)
            renderStill(options);
        else
            renderCapture(options);
        status = 0;
    } catch (const JobStopped& stop) {
        std::fprintf(stderr, "quorvel-render: stopped by %s; nothing written\n", stopSignalName(stop.signal));
        status = stopStatus(stop.signal);
    } catch (const char* text) {
        reportEngineFailure(text);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel-render: %s\n", error.what());
    }
    endFramePictures();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    useHugePagesForLargeBlocks();
    // From here on every stop, even during start-up, ends the job cleanly.
    installStopSignals();
    RenderOptions options;
    const std::string problem = parseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty()) return refuse(problem, true);
    if (options.helpWanted) {
        std::fputs(kRenderUsage, stdout);
        return 0;
    }
    const std::string outputProblem = checkOutput(options);
    if (!outputProblem.empty()) return refuse(outputProblem, false);
    const int status = runJob(options);
    shutdownShow();
    return status;
}
