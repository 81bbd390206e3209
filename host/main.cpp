// quorvel: the Quorvel Invitation show.
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "host/command_line.h"
#include "host/display_settings.h"
#include "host/driver_warmup.h"
#include "host/failure_notice.h"
#include "host/huge_pages.h"
#include "host/main_loop.h"
#include "host/show_lifecycle.h"
#include "program_version.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

// The renderer lies beside the show; the README one folder up (README.md in
// the source tree above build/, README.txt at the top of the release archive).
ProgramPlaces programPlaces() {
    char* base = SDL_GetBasePath();
    const std::filesystem::path folder = base ? base : "";
    SDL_free(base);
    std::error_code error;
    const std::filesystem::path renderer = folder / "quorvel-render";
    ProgramPlaces places{kProgramVersion,
                         std::filesystem::exists(renderer, error) ? renderer.string() : "quorvel-render", ""};
    for (const char* name : {"README.md", "README.txt"}) {
        const std::filesystem::path readme = (folder / ".." / name).lexically_normal();
        if (std::filesystem::is_regular_file(readme, error)) {
            places.readme = readme.string();
            break;
        }
    }
    return places;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineAnswer answer = answerCommandLine(std::vector<std::string>(argv + 1, argv + argc), programPlaces());
    if (!answer.play) {
        std::fputs(answer.out.c_str(), stdout);
        std::fputs(answer.err.c_str(), stderr);
        return answer.status;
    }
    useHugePagesForLargeBlocks();
    GraphicsDriverWarmUp driverWarmUp;
    int status = 0;
    DisplaySettings settings;
    try {
        clearColour = Vector3(1.0f, 1.0f, 1.0f);
        brvSetLogging(0);
        settings.resetDefaults();
        // The driver loads and the pictures decode while the viewer reads the dialog.
        const auto whileReading = [&driverWarmUp] {
            driverWarmUp.start();
            startDecodingPicturesEarly();
        };
        if (!settings.runDialog(whileReading)) status = 1;
        if (settings.accepted()) {
            startShow(settings);
            runMainLoop();
        }
    } catch (const char* text) {
        reportEngineFailure(text);
        tellViewerWhyTheShowStopped(text);
        status = 1;
    }
    shutdownShow();
    return status;
}
