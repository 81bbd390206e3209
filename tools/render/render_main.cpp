// quorvel-render: plays the show without a window at a fixed frame rate and
// writes one frame as a PNG, a video with the music, or numbered PNGs. The
// same arguments always give the same pictures.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "host/huge_pages.h"
#include "host/show_lifecycle.h"
#include "program_version.h"
#include "tools/render/frame_files.h"
#include "tools/render/output_file.h"
#include "tools/render/render_job.h"
#include "tools/render/render_options.h"
#include "tools/render/stop_signals.h"
#include "tools/render/video_encoder.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kBadArguments = 2;

// The reason stays in sight: one line pointing at the usage, not the usage itself.
int refuse(const std::string& reason, bool withHint) {
    std::fprintf(stderr, "quorvel-render: %s\n%s", reason.c_str(), withHint ? kRenderHelpHint : "");
    return kBadArguments;
}

// A still is a PNG and its name says so, in any case; a device such as
// /dev/null takes it whatever its name.
std::string stillNameProblem(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_character_file(path, error)) return "";
    const std::string extension = std::filesystem::path(path).extension().string();
    std::string lowered = extension;
    for (char& letter : lowered) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lowered == ".png") return "";
    return path + ": " + (extension.empty() ? std::string("no extension") : extension) +
           " is not a picture format written here; use .png";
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
        case RenderJob::still: {
            const std::string problem = checkOutputPath(options.outPath, TargetKind::file, true);
            return problem.empty() ? stillNameProblem(options.outPath) : problem;
        }
        case RenderJob::video: {
            const std::string problem = checkOutputPath(options.outPath, TargetKind::file, false);
            return problem.empty() ? videoFormatProblem(options.outPath, options.audio) : problem;
        }
        case RenderJob::frames: return checkOutputPath(options.outPath, TargetKind::directory, false);
    }
    return "";
}

// The directory a killed run may have left temporaries in.
std::string outputDirectory(const RenderOptions& options) {
    if (options.job == RenderJob::frames) return options.outPath;
    const std::filesystem::path parent = std::filesystem::path(options.outPath).parent_path();
    return parent.empty() ? "." : parent.string();
}

void removeLeftovers(const RenderOptions& options) {
    for (const std::string& path : removeAbandonedTemporaries(outputDirectory(options)))
        std::fprintf(stderr, "quorvel-render: removed %s, left by a run that was killed\n", path.c_str());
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
    if (options.versionWanted) {
        std::printf("quorvel-render %s\n", kProgramVersion);
        return 0;
    }
    const std::string outputProblem = checkOutput(options);
    if (!outputProblem.empty()) return refuse(outputProblem, false);
    // The frames' directory is this run's from here on; what is in it counts only now.
    std::optional<FramesFolder> framesFolder;
    if (options.job == RenderJob::frames) {
        try {
            framesFolder.emplace(options.outPath);
        } catch (const OutputError& error) {
            return refuse(error.what(), false);
        }
        const std::string earlierProblem = earlierFramesProblem(options);
        if (!earlierProblem.empty()) return refuse(earlierProblem, false);
    }
    removeLeftovers(options);
    const int status = runJob(options);
    shutdownShow();
    return status;
}
