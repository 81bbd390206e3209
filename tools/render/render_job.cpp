// The frame steps every job shares.
#include "tools/render/render_job.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/show_frame.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"
#include "tools/render/capture_timeline.h"
#include "tools/render/frame_downfilter.h"
#include "tools/render/progress_meter.h"
#include "tools/render/stop_signals.h"

using namespace KORVANE_BRENVALIS;

namespace {

struct FramePictures {
    int width = 0;
    int height = 0;
    std::unique_ptr<FrameDownfilter> downfilter;  // only when supersampling
};

FramePictures pictures;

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

}  // namespace

void startOffscreenShow(const RenderOptions& options) {
    brvUseOffscreenWindow();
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

void checkForStop() {
    if (const int signal = stopSignal()) throw JobStopped{signal};
}

void beginFramePictures(const RenderOptions& options) {
    pictures.width = options.width;
    pictures.height = options.height;
    if (options.supersample > 1)
        pictures.downfilter = std::make_unique<FrameDownfilter>(options.supersample, options.width, options.height);
}

void endFramePictures() { pictures = FramePictures{}; }

void replayShowUntil(double untilSeconds, int fps) {
    const FrameTimeline replay{0.0, untilSeconds, fps};
    const int64_t frames = replay.frameCount();
    // A short replay passes unnoticed; a long one says what it is doing.
    std::optional<ProgressMeter> meter;
    if (frames > 10 * fps) {
        std::fprintf(stderr, "quorvel-render: replaying the show from 0 to %.3f s (%lld frames, nothing drawn)\n",
                     untilSeconds, static_cast<long long>(frames));
        meter.emplace(frames, fps, "replaying: ");
    }
    for (int64_t frame = 0; frame < frames; ++frame) {
        checkForStop();
        if (meter) meter->update(frame);
        brvSetManualClockPosition(replay.frameMs(frame));
        brvUpdateTimer();
        stepShowFrame();
        // The offscreen driver never flushes by itself; queued commands would pile up.
        glFlush();
    }
    if (meter) meter->end(frames);
}

void drawFrameAt(double showMs) {
    brvSetManualClockPosition(showMs);
    brvUpdateTimer();
    drawShowFrame();
    if (pictures.downfilter) pictures.downfilter->filter();
}

void readFrame(unsigned char* pixels) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (pictures.downfilter) {
        pictures.downfilter->bindForReading();
        glReadPixels(0, 0, pictures.width, pictures.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        pictures.downfilter->unbindForReading();
        return;
    }
    glReadPixels(0, 0, pictures.width, pictures.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
