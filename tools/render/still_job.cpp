// The still: the show played from --from at the chosen rate up to the still's
// time, and that one frame written as a PNG.
#include <SDL2/SDL_opengl.h>

#include <cstdio>
#include <vector>

#include "engine/brenvalis.h"
#include "tools/render/capture_timeline.h"
#include "tools/render/output_file.h"
#include "tools/render/png_encoding.h"
#include "tools/render/render_job.h"

using namespace KORVANE_BRENVALIS;

void renderStill(const RenderOptions& options) {
    // Made first, so an unwritable place fails before the work, not after it.
    PendingFile out(options.outPath);
    const StillTimeline timeline{options.fromSeconds, options.stillSeconds, options.fps};
    const int64_t frames = timeline.frameCount();
    for (int64_t frame = 0; frame < frames; ++frame) {
        checkForStop();
        drawFrameAt(timeline.frameMs(frame));
        if (frame + 1 < frames) brvSwapBuffers();
        if (frames > 600 && frame % (frames / 10) == 0)
            std::fprintf(stderr, "quorvel-render: frame %lld of %lld (%.1f s)\n", static_cast<long long>(frame),
                         static_cast<long long>(frames), timeline.frameMs(frame) / 1000.0);
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(options.width) * options.height * 4);
    readFrame(pixels.data());
    checkForStop();
    const std::vector<unsigned char> png = encodePng(pixels.data(), options.width, options.height, options.pngLevel);
    out.write(png.data(), png.size());
    out.commit();
}
