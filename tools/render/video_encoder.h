// video_encoder.h: frames and music into a video file, through FFmpeg's
// libraries (libavformat, libavcodec, libswscale, libswresample).
//
// The container follows the target's extension as FFmpeg knows it; the
// pictures are H.264 (libx264, yuv420p, BT.709) and the sound AAC, or VP9 and
// Opus for WebM. MP4 and MOV get their index at the front so they stream.
//
// Call order: videoFormatProblem(target) before any work (an unknown
// extension or a codec this FFmpeg lacks) -> VideoEncoder(...) writes the
// header into `writingPath` -> addFrame / addMusic in any mix -> finish()
// drains the encoders and writes the index. The caller renames the file into
// place afterwards (tools/render/output_file.h).
//
// What it does not do: it is used from one thread at a time, and it takes the
// music only as stereo float at 44100 Hz (resampled here where a codec wants
// another rate, as Opus does). Write faults are thrown as OutputError naming
// the target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct VideoSettings {
    static constexpr int kMusicRate = 44100;

    int width = 1280;
    int height = 720;
    int fps = 30;
    int crf = 20;
    bool audio = true;
};

// Why `target` cannot become a video here, or empty.
std::string videoFormatProblem(const std::string& target, bool audio);

class VideoEncoder {
public:
    VideoEncoder(const VideoSettings& settings, const std::string& target, const std::string& writingPath);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // One frame: RGBA, rows bottom-up, width x height of the settings.
    void addFrame(const unsigned char* bottomUpRgba);
    // The next `count` samples of the music, one array per channel.
    void addMusic(const float* left, const float* right, int count);
    void finish();

    // What the video and the music encoders are, for the summary: "h264/aac".
    std::string codecNames() const;

private:
    struct State;
    std::unique_ptr<State> state;
};
