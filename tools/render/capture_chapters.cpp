#include "tools/render/capture_chapters.h"

#include <algorithm>

namespace {

// A chapter too short to be worth a mark joins the one after it, which then
// starts where the short one did; a short last chapter joins the one before.
void joinShortChapters(std::vector<VideoChapter>& chapters) {
    for (size_t i = 0; i + 1 < chapters.size();) {
        if (chapters[i].endMs - chapters[i].startMs >= kShortestChapterMs) {
            ++i;
            continue;
        }
        chapters[i + 1].startMs = chapters[i].startMs;
        chapters.erase(chapters.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const size_t count = chapters.size();
    if (count >= 2 && chapters[count - 1].endMs - chapters[count - 1].startMs < kShortestChapterMs) {
        chapters[count - 2].endMs = chapters[count - 1].endMs;
        chapters.pop_back();
    }
}

}  // namespace

std::vector<VideoChapter> captureChapters(const std::vector<SceneStart>& starts, int64_t fromMs, int64_t durationMs) {
    std::vector<VideoChapter> chapters;
    int64_t previousShowMs = 0;
    for (const SceneStart& start : starts) {
        const int64_t at = std::max<int64_t>(start.showMs - fromMs, 0);
        if (at >= durationMs) break;
        // Scenes that start together share the first one's chapter; of those
        // begun before the capture, the latest names its opening chapter.
        if (!chapters.empty() && chapters.back().startMs == at) {
            if (start.showMs > previousShowMs) chapters.back().title = start.title;
        } else {
            chapters.push_back({at, durationMs, start.title});
        }
        previousShowMs = start.showMs;
    }
    for (size_t i = 0; i + 1 < chapters.size(); ++i) chapters[i].endMs = chapters[i + 1].startMs;
    joinShortChapters(chapters);
    return chapters;
}
