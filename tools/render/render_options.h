// render_options.h: the offline renderer's command line.
//
// Three jobs, one per output option: --out writes one still (PNG) at --still;
// --video captures --from .. --to to a video file with the music; --frames
// writes the same frames as numbered PNGs into a directory. Every job shows
// the show's picture at its own shape (--aspect, 4:3 unless asked) inside the
// frame's size, with black bars where the shapes differ, as the window does;
// --preset names a common video size and rate in one word.
//
// parseRenderOptions reads the arguments strictly: every number must be a
// number and nothing else, every option at most once, and a reason comes back
// for the first argument that is wrong, naming what the user typed. "--help"
// or "-h" anywhere asks for the usage, "--version" for the version, whatever
// else is there. Every time lies within the show, 0 to 214 s. Pure logic: it
// looks at no file; whether the output can be written and what its extension
// means is checked by the caller before any work.
#pragma once

#include <string>
#include <vector>

enum class RenderJob { still, video, frames };

struct RenderOptions {
    // Any time asked for lies within the show, which ends here.
    static constexpr double kShowEndSeconds = 214.0;
    static constexpr int kLargestFps = 240;

    RenderJob job = RenderJob::still;
    bool helpWanted = false;
    bool versionWanted = false;
    std::string outPath;  // the still, the video, or the frames' directory
    double stillSeconds = 0.0;
    double fromSeconds = 0.0;
    double toSeconds = kShowEndSeconds;
    int width = 0;
    int height = 0;
    int fps = 0;
    int crf = 20;  // the video's constant rate factor: 0 best, 51 smallest
    bool audio = true;
    // Antialiasing, as the live show's dialog offers it: 0 (none), 2, 4 or 6.
    int fsaa = 2;
    // The picture drawn at this many times the size and filtered down to it.
    int supersample = 1;
    // zlib's level for PNGs: 1 is quick, 9 the smallest files (0 stores them uncompressed).
    int pngLevel = 1;
    // The picture's shape, one of the setup dialog's aspect ratios.
    int aspectWidth = 4;
    int aspectHeight = 3;
    // --frames into a directory that already holds frames: remove them first.
    bool overwrite = false;
};

// The largest picture the renderer draws on a side, supersampling included.
constexpr int kLargestDrawnSide = 16384;

// A common upload shape: the size and rate it stands for.
struct RenderPreset {
    const char* name;
    int width;
    int height;
    int fps;
};

extern const RenderPreset kRenderPresets[6];

extern const char* const kRenderUsage;
// The line after a command-line mistake, instead of the whole usage.
extern const char* const kRenderHelpHint;

// Fills options from the arguments (without the program's name); returns the
// reason they are wrong, or an empty text when they are good.
std::string parseRenderOptions(const std::vector<std::string>& arguments, RenderOptions& options);
