// A recorded video's chapters: one where each scene starts, within the clip.
#include "tools/render/capture_chapters.h"

#include <gtest/gtest.h>

namespace {

// The show's timeline as the viewer sees it: the opening and its grain start together.
const std::vector<SceneStart> kStarts = {
    {0, "Chrome metaballs"}, {0, "Film grain"},       {20000, "Teaser"},     {32000, "Invitation"},
    {61500, "Programme"},    {116000, "Cow meadow"},  {131000, "Particle tunnel"}, {132000, "Greetings"},
    {160000, "Credits"},     {186000, "Night sky"},
};

TEST(CaptureChapters, TheWholeShowHasAChapterForEveryStart) {
    const std::vector<VideoChapter> expected = {
        {0, 20000, "Chrome metaballs"},      {20000, 32000, "Teaser"},    {32000, 61500, "Invitation"},
        {61500, 116000, "Programme"},        {116000, 131000, "Cow meadow"},
        // The tunnel's one second before the greetings joins their chapter.
        {131000, 160000, "Greetings"},       {160000, 186000, "Credits"}, {186000, 214000, "Night sky"},
    };
    EXPECT_EQ(captureChapters(kStarts, 0, 214000), expected);
}

TEST(CaptureChapters, AClipOpensWithTheSceneOnScreenAndEndsWithItsLength) {
    struct Clip {
        int64_t fromMs, durationMs;
        std::vector<VideoChapter> chapters;
    };
    const Clip clips[] = {
        {25000, 20000, {{0, 7000, "Teaser"}, {7000, 20000, "Invitation"}}},
        {140000, 1000, {{0, 1000, "Greetings"}}},            // the latest scene begun before the clip
        {10000, 10000, {{0, 10000, "Chrome metaballs"}}},    // the teaser starts just after its end
        // Chapters under 3 s join the next one, the last one the one before.
        {30000, 10000, {{0, 10000, "Invitation"}}},
        {125000, 10000, {{0, 6000, "Cow meadow"}, {6000, 10000, "Greetings"}}},
        {50000, 13000, {{0, 13000, "Invitation"}}},
        {19000, 2000, {{0, 2000, "Teaser"}}},
        {28000, 35000, {{0, 4000, "Teaser"}, {4000, 35000, "Invitation"}}},
    };
    for (const Clip& clip : clips)
        EXPECT_EQ(captureChapters(kStarts, clip.fromMs, clip.durationMs), clip.chapters) << "from " << clip.fromMs;
}

}  // namespace
