// The still: the show replayed from its start at the chosen rate up to the
// still's time, and that one frame drawn and written as a PNG.
#include <chrono>
#include <cstdio>
#include <vector>

#include "tools/render/capture_timeline.h"
#include "tools/render/output_file.h"
#include "tools/render/png_encoding.h"
#include "tools/render/progress_text.h"
#include "tools/render/render_job.h"

void renderStill(const RenderOptions& options) {
    const auto start = std::chrono::steady_clock::now();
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
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const CaptureSettings settings{options.width, options.height, options.fps, options.fsaa, options.supersample,
                                   "PNG level " + std::to_string(options.pngLevel)};
    std::fprintf(stderr, "quorvel-render: %s\n",
                 formatStillSummary(options.outPath, options.stillSeconds, settings, png.size(), elapsed.count()).c_str());
}
