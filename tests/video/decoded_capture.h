// decoded_capture.h: what the capture tests need of a finished capture: the
// renderer run as a child process, and its file read back with FFmpeg's
// libraries (streams, codecs, every decoded picture and sample).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RendererRun {
    int status = -1;  // exit status, or 128 + the signal that ended it
    std::string errors;
};

// Runs ./quorvel-render (the tests' working directory is the build's) and
// waits for it. limitBytes > 0 sets a file-size limit for it.
RendererRun runRenderer(const std::vector<std::string>& arguments, long limitBytes = 0);

// Starts it without waiting; stopRenderer sends the signal and waits.
int startRenderer(const std::vector<std::string>& arguments);
RendererRun stopRenderer(int pid, int signal);
// Starts it with its stderr into a pipe whose reading end is the caller's.
int startRendererIntoPipe(const std::vector<std::string>& arguments, int& readEnd);
// Waits for a started renderer to end by itself.
RendererRun waitForRenderer(int pid);

struct StreamInfo {
    std::string kind;   // "video" or "audio"
    std::string codec;  // "h264", "aac", "vp9", "opus"
    // What the container declares: the stream's own duration or, in
    // Matroska and WebM, its DURATION tag; 0 when it says nothing.
    double declaredSeconds = 0.0;
    double startSeconds = 0.0;  // the stream's first time stamp
    // From the first packet's time to the end of the last one (its time plus its duration).
    double packetSpanSeconds = 0.0;
    int frameRateNum = 0;  // the average frame rate the demuxer reports
    int frameRateDen = 1;
};

struct ChapterInfo {
    double startSeconds;
    double endSeconds;
    std::string title;
    bool operator==(const ChapterInfo&) const = default;
};

struct DecodedCapture {
    std::vector<StreamInfo> streams;  // video and sound only (MP4 keeps its chapters in a text track)
    std::string title;
    std::string artist;
    std::vector<ChapterInfo> chapters;
    int width = 0;
    int height = 0;
    std::string pixelFormat;
    // Every decoded picture, its luma plane only (rows top-down), and a hash of all its planes.
    std::vector<std::vector<uint8_t>> luma;
    std::vector<uint64_t> pictureHashes;
    // The decoded sound, mixed to mono, at its own rate, from the time of the
    // first picture on (as a player lines them up by their time stamps).
    std::vector<float> mono;
    int sampleRate = 0;
};

DecodedCapture decodeCapture(const std::string& path);

// A picture file (a still or a numbered frame) as 8-bit RGB, rows top-down.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

RgbPicture decodePicture(const std::string& path);

// The names of the directory's entries, hidden ones too.
std::vector<std::string> entriesOf(const std::string& directory);
