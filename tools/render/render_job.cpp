// The frame steps every job shares.
#include "tools/render/render_job.h"

#include <SDL2/SDL_opengl.h>

#include <cstdio>
#include <memory>

#include "engine/brenvalis.h"
#include "host/show_frame.h"
#include "tools/render/capture_timeline.h"
#include "tools/render/frame_downfilter.h"
#include "tools/render/stop_signals.h"

using namespace KORVANE_BRENVALIS;

namespace {

struct FramePictures {
    int width = 0;
    int height = 0;
    std::unique_ptr<FrameDownfilter> downfilter;  // only when supersampling
};

FramePictures pictures;

}  // namespace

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
    if (frames > 10 * fps)
        std::fprintf(stderr, "quorvel-render: replaying the show from 0 to %.3f s (%lld frames, nothing drawn)\n",
                     untilSeconds, static_cast<long long>(frames));
    for (int64_t frame = 0; frame < frames; ++frame) {
        checkForStop();
        brvSetManualClockPosition(replay.frameMs(frame));
        brvUpdateTimer();
        stepShowFrame();
        // The offscreen driver never flushes by itself; queued commands would pile up.
        glFlush();
    }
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
