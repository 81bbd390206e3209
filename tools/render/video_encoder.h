// video_encoder.h: frames and music into a video file, through FFmpeg's
// libraries (libavformat, libavcodec, libswscale, libswresample).
//
// The container follows the target's extension, and only the containers
// whose sound is tested to stay in step with the pictures are taken: .mp4,
// .mov, .mkv and .ts hold H.264 (libx264, yuv420p, BT.709) and AAC, .webm VP9
// and Opus. MP4 and MOV get their index at the front so they stream. Every
// picture lasts exactly one frame, so N frames at R fps make a video track of
// N / R seconds. The file carries a title, an artist and, where the container
// has them, chapters.
//
// Call order: videoFormatProblem(target) before any work (an extension not
// taken, or a codec this FFmpeg lacks) -> VideoEncoder(...) writes the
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
#include <vector>

#include "tools/render/capture_chapters.h"

struct VideoSettings {
    static constexpr int kMusicRate = 44100;

    int width = 1280;
    int height = 720;
    int fps = 30;
    int crf = 20;
    bool audio = true;
    std::string title;
    std::string artist;
    std::vector<VideoChapter> chapters;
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
