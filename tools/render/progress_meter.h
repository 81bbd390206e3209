// progress_meter.h: how far a long piece of work is, on stderr.
//
// On a terminal one line, redrawn a few times a second; into a file or a pipe
// a new line every few seconds, so a log stays short and a reader that has
// gone is noticed (the write fails) while the work goes on.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class ProgressMeter {
public:
    // `what` leads every line ("replaying: "); empty for the capture itself.
    ProgressMeter(int64_t frameCount, int fps, std::string what = "");
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;
    // Work that stops half-way leaves the redrawn line standing, and its message below.
    ~ProgressMeter();

    void update(int64_t framesDone);
    // The last figures on a terminal; nothing more into a file.
    void end(int64_t framesDone);
    double elapsed() const;

private:
    void show(int64_t framesDone, double now);

    int64_t frameCount;
    int fps;
    std::string what;
    bool terminal;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double lastShown = 0.0;
    bool ended = false;
};
