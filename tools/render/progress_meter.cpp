/*
 * Spaces out progress lines on stderr by the steady clock; lastShown, zero until update() first
 * shows a line, also tells the destructor whether a redrawn line still needs its newline.
 */
#include "tools/render/progress_meter.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "tools/render/progress_text.h"

ProgressMeter::ProgressMeter(int64_t frameCount, int fps, std::string what)
    : frameCount(frameCount), fps(fps), what(std::move(what)), terminal(isatty(STDERR_FILENO) == 1) {}

ProgressMeter::~ProgressMeter() {
    if (terminal && lastShown > 0.0 && !ended) std::fputc('\n', stderr);
}

void ProgressMeter::update(int64_t framesDone) {
    const double now = elapsed();
    // As lastShown starts at 0, work shorter than one interval shows nothing here.
    if (now - lastShown < (terminal ? 0.25 : 5.0)) return;
    lastShown = now;
    show(framesDone, now);
}

void ProgressMeter::end(int64_t framesDone) {
    ended = true;
    if (terminal) {
        show(framesDone, elapsed());
        std::fputc('\n', stderr);
    }
}

double ProgressMeter::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ProgressMeter::show(int64_t framesDone, double now) {
    const std::string text = what + formatProgress({framesDone, frameCount, fps, now});
    // The carriage return draws over the old line; the escape clears what a longer one left
    // behind.
    std::fprintf(stderr, terminal ? "\rquorvel-render: %s\033[K" : "quorvel-render: %s\n", text.c_str());
}
