// quorvel-render: plays the show without a window at a fixed frame rate and
// writes one frame as a PNG. The same arguments always give the same picture.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/show_frame.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

const char* kUsage =
    "usage: quorvel-render --still SECONDS --out FILE.png [--size WxH] [--fps N] [--from SECONDS]\n"
    "  Plays the show from --from (default 0) at N frames per second (default 60)\n"
    "  and writes the frame at show time SECONDS, WxH pixels (default 1024x768).\n";

struct RenderOptions {
    double stillSeconds = -1.0;
    double fromSeconds = 0.0;
    std::string outPath;
    int width = 1024;
    int height = 768;
    int fps = 60;
};

bool parseNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

// Returns an error text, or empty when the options are good.
std::string parseOptions(int argc, char** argv, RenderOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return flag + " needs a value";
        const char* value = argv[++i];
        double number = 0.0;
        if (flag == "--still" || flag == "--from") {
            if (!parseNumber(value, number) || number < 0.0) return flag + ": not a time in seconds: " + value;
            (flag == "--still" ? options.stillSeconds : options.fromSeconds) = number;
        } else if (flag == "--out") {
            options.outPath = value;
        } else if (flag == "--size") {
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
                options.height < 16 || options.width > 8192 || options.height > 8192)
                return std::string("--size: not a size like 1024x768: ") + value;
        } else if (flag == "--fps") {
            if (!parseNumber(value, number) || number < 1.0 || number > 1000.0 || number != std::floor(number))
                return std::string("--fps: not a whole frame rate from 1 to 1000: ") + value;
            options.fps = static_cast<int>(number);
        } else {
            return "unknown option " + flag;
        }
    }
    if (options.stillSeconds < 0.0) return "--still is missing";
    if (options.outPath.empty()) return "--out is missing";
    if (options.fromSeconds > options.stillSeconds) return "--from lies after --still";
    return "";
}

void savePicture(const RenderOptions& options) {
    const int w = brvGetWindowWidth(), h = brvGetWindowHeight();
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint viewport[4];
    brvResetViewport();
    glGetIntegerv(GL_VIEWPORT, viewport);
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // OpenGL's rows run bottom-up; the picture's run top-down. Opaque, as on screen.
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<unsigned char*>(picture->pixels) + y * picture->pitch;
        std::memcpy(row, &pixels[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4);
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    const int failed = IMG_SavePNG(picture, options.outPath.c_str());
    SDL_FreeSurface(picture);
    if (failed) throw std::string("cannot write ") + options.outPath + ": " + IMG_GetError();
}

// Frames at from, from + 1/fps, ... and a last one at exactly the still's time.
void renderStill(const RenderOptions& options) {
    const double stepMs = 1000.0 / options.fps;
    const double fromMs = options.fromSeconds * 1000.0, stillMs = options.stillSeconds * 1000.0;
    const long frames = static_cast<long>(std::ceil((stillMs - fromMs) / stepMs - 1e-9)) + 1;
    for (long frame = 0; frame < frames; ++frame) {
        const double timeMs = frame + 1 == frames ? stillMs : fromMs + frame * stepMs;
        brvSetManualClockPosition(timeMs);
        brvUpdateTimer();
        drawShowFrame();
        if (frame + 1 < frames) brvSwapBuffers();
        if (frames > 600 && frame % (frames / 10) == 0)
            std::fprintf(stderr, "quorvel-render: frame %ld of %ld (%.1f s)\n", frame, frames, timeMs / 1000.0);
    }
    glFinish();
    savePicture(options);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    RenderOptions options;
    const std::string problem = parseOptions(argc, argv, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "quorvel-render: %s\n%s", problem.c_str(), kUsage);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    int status = 0;
    try {
        clearColour = Vector3(1.0f, 1.0f, 1.0f);
        brvSetLogging(0);
        DisplaySettings settings;
        settings.resetDefaults();
        settings.accept({.width = options.width, .height = options.height, .fullscreen = false, .sound = false,
                         .alwaysOnTop = false, .fsaa = 0, .aspectIndex = 0});
        brvUseManualClock();
        brvSetManualClockPosition(options.fromSeconds * 1000.0);
        startShow(settings);
        renderStill(options);
    } catch (const char* text) {
        reportEngineFailure(text);
        status = 1;
    } catch (const std::string& text) {
        std::fprintf(stderr, "quorvel-render: %s\n", text.c_str());
        status = 1;
    }
    shutdownShow();
    return status;
}
