// The still: the show replayed from its start at the chosen rate up to the
// still's time, and that one frame drawn and written as a PNG.
#include <vector>

#include "tools/render/capture_timeline.h"
#include "tools/render/output_file.h"
#include "tools/render/png_encoding.h"
#include "tools/render/render_job.h"

void renderStill(const RenderOptions& options) {
    // Made first, so an unwritable place fails before the work, not after it.
    PendingFile out(options.outPath);
    replayShowUntil(options.stillSeconds, options.fps);
    checkForStop();
    drawFrameAt(secondsToShowMs(options.stillSeconds));
    std::vector<unsigned char> pixels(static_cast<size_t>(options.width) * options.height * 4);
    readFrame(pixels.data());
    checkForStop();
    const std::vector<unsigned char> png = encodePng(pixels.data(), options.width, options.height, options.pngLevel);
    out.write(png.data(), png.size());
    out.commit();
}
