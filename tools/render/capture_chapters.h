// capture_chapters.h: a recorded video's chapters, one where each scene of
// the show starts.
//
// Scenes that start together share one chapter, named after the first of
// them. A capture that starts inside a scene opens with that scene's chapter
// at 0; every later start inside the capture adds one. Each chapter ends where
// the next begins, the last where the video ends. A chapter shorter than
// kShortestChapterMs joins the one that follows (a scene whose overlay starts
// a second after it would otherwise get a one-second chapter); a short last
// chapter joins the one before. Pure arithmetic in whole milliseconds of the video.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t kShortestChapterMs = 3000;

struct SceneStart {
    int64_t showMs;
    std::string title;
};

struct VideoChapter {
    int64_t startMs = 0;  // from the video's first frame
    int64_t endMs = 0;
    std::string title;

    bool operator==(const VideoChapter&) const = default;
};

// `starts` in show order; the capture begins at `fromMs` of the show and lasts `durationMs`.
std::vector<VideoChapter> captureChapters(const std::vector<SceneStart>& starts, int64_t fromMs, int64_t durationMs);
