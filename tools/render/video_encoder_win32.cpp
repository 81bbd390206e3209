#include "tools/render/video_encoder.h"

#include <stdexcept>

// Videos are encoded with FFmpeg's libraries, which the Windows build does
// not bring yet: --video is refused before anything starts, and stills and
// numbered frames are written as on Linux.
namespace {
constexpr const char* kNoVideoHere =
    "--video needs FFmpeg's libraries, which this Windows build does not have; use --frames or --still";
}

std::string videoFormatProblem(const std::string&, bool) { return kNoVideoHere; }

struct VideoEncoder::State {};

VideoEncoder::VideoEncoder(const VideoSettings&, const std::string&, const std::string&) {
    throw std::runtime_error(kNoVideoHere);
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::addFrame(const unsigned char*) {}

void VideoEncoder::addMusic(const float*, const float*, int) {}

void VideoEncoder::finish() {}

std::string VideoEncoder::codecNames() const { return ""; }
