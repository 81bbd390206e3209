// What a capture's pictures look like: antialiased edges, supersampling
// that averages what it drew, and the same pixels in a still, in numbered
// frames encoded on several threads, and in a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/video/decoded_capture.h"

namespace {

namespace fs = std::filesystem;

class CapturePictures : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("quorvel-pictures-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string file(const std::string& name) const { return (directory / name).string(); }

    // The still at `seconds`, the show played at 25 fps (frames every 40 ms).
    RgbPicture still(const std::string& name, const std::string& seconds, const std::string& size,
                     std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {"--still", seconds, "--fps", "25", "--size", size, "--out", file(name)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const RendererRun run = runRenderer(arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        return decodePicture(file(name));
    }

    fs::path directory;
};

// Pixels whose colour lies between their left and right neighbours' where
// those differ sharply (by 40 or more in a channel), and clearly apart from
// both (a quarter of that step): the mixed colour of a partly covered pixel.
// Drawn with one sample a pixel, a step between flat colours falls within one
// pixel and gives none, except where translucent ribbons cross and leave a
// sliver one pixel wide whose own colour lies between its neighbours'.
int mixedEdgePixels(const RgbPicture& picture, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = std::max(left, 1); x < std::min(right, picture.width - 1); ++x) {
            const uint8_t *l = picture.at(x - 1, y), *p = picture.at(x, y), *r = picture.at(x + 1, y);
            int steepest = 0;
            bool between = true;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(l[c] - r[c]) > std::abs(l[steepest] - r[steepest])) steepest = c;
                between = between && p[c] >= std::min(l[c], r[c]) - 2 && p[c] <= std::max(l[c], r[c]) + 2;
            }
            const int step = std::abs(l[steepest] - r[steepest]);
            const int apart = std::min(std::abs(p[steepest] - l[steepest]), std::abs(p[steepest] - r[steepest]));
            if (between && step >= 40 && apart * 4 >= step) ++count;
        }
    }
    return count;
}

// The cow meadow's rainbow ribbons at 124 s: stripes of flat colour on a sky
// that only changes from top to bottom, in the picture's upper left (the cows
// and the sun, drawn from filtered textures, lie outside it). The picture
// fills the 16:9 frame.
TEST_F(CapturePictures, RibbonEdgesAreAntialiasedByDefaultAndHardWithoutFsaa) {
    const RgbPicture hard = still("hard.png", "124", "640x360", {"--fsaa", "0", "--aspect", "16:9"});
    const RgbPicture smooth = still("smooth.png", "124", "640x360", {"--aspect", "16:9"});
    const int hardMixed = mixedEdgePixels(hard, 0, 30, 380, 180);
    const int smoothMixed = mixedEdgePixels(smooth, 0, 30, 380, 180);
    EXPECT_GT(smoothMixed, 500) << "the stripes' edges run for thousands of pixels";
    EXPECT_LE(hardMixed * 50, smoothMixed) << "only the slivers where ribbons cross, " << hardMixed << " of "
                                           << smoothMixed;
}

// Drawn at K times the size and filtered down, every pixel is the mean of
// its K x K block of the large picture (to within rounding): not one pixel
// picked from the block, not a blend that reaches into the next block.
TEST_F(CapturePictures, SupersamplingAveragesEachBlockOfTheLargePicture) {
    for (const int factor : {2, 3}) {
        SCOPED_TRACE(factor);
        const int width = 96, height = 54;
        const RgbPicture large = still("large.png", "124",
                                       std::to_string(width * factor) + "x" + std::to_string(height * factor),
                                       {"--aspect", "16:9"});
        const RgbPicture small = still("small.png", "124", std::to_string(width) + "x" + std::to_string(height),
                                       {"--supersample", std::to_string(factor), "--aspect", "16:9"});
        ASSERT_EQ(small.width, width);
        ASSERT_EQ(small.height, height);
        int worst = 0, blocksWithEdges = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    int sum = 0, least = 255, most = 0;
                    for (int dy = 0; dy < factor; ++dy) {
                        for (int dx = 0; dx < factor; ++dx) {
                            const int value = large.at(x * factor + dx, y * factor + dy)[c];
                            sum += value;
                            least = std::min(least, value);
                            most = std::max(most, value);
                        }
                    }
                    const double mean = static_cast<double>(sum) / (factor * factor);
                    worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(small.at(x, y)[c] - mean) - 0.5)));
                    if (most - least > 16) ++blocksWithEdges;
                }
            }
        }
        EXPECT_GT(blocksWithEdges, 200) << "blocks where picking one pixel would differ from their mean";
        EXPECT_LE(worst, 1);
    }
}

// BT.709 luma in studio range, as the video stores it.
double studioLuma(const uint8_t* rgb) {
    return 16.0 + 219.0 * (0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]) / 255.0;
}

// Six frames of the cow meadow at 25 fps, where every frame moves: the
// numbered frames (encoded on as many threads as there are cores) are the
// stills at their own times, one file each, none missing, none twice; a
// lossless video holds the same pictures, within the rounding of its colour
// conversion.
TEST_F(CapturePictures, StillsFramesAndVideosShowTheSamePixels) {
    const std::vector<std::string> times = {"124", "124.04", "124.08", "124.12", "124.16", "124.2"};
    const std::vector<std::string> settingsCases[] = {{}, {"--fsaa", "0", "--supersample", "2"}};
    for (const std::vector<std::string>& settings : settingsCases) {
        SCOPED_TRACE(settings.empty() ? "defaults" : "supersampled");
        std::vector<RgbPicture> stills;
        for (size_t k = 0; k < times.size(); ++k)
            stills.push_back(still("still" + std::to_string(k) + ".png", times[k], "96x64", settings));
        for (size_t k = 1; k < stills.size(); ++k) ASSERT_NE(stills[k].rgb, stills[k - 1].rgb) << "frame " << k;

        std::vector<std::string> frames = {"--frames", file("frames"), "--from", "124", "--to", "124.24",
                                           "--fps",    "25",           "--size", "96x64"};
        frames.insert(frames.end(), settings.begin(), settings.end());
        const RendererRun framesRun = runRenderer(frames);
        ASSERT_EQ(framesRun.status, 0) << framesRun.errors;
        std::vector<std::string> names = entriesOf(file("frames"));
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), times.size());
        for (size_t k = 0; k < times.size(); ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06zu.png", k);
            ASSERT_EQ(names[k], name);
            EXPECT_EQ(decodePicture(file("frames/") + name).rgb, stills[k].rgb) << name;
        }
        fs::remove_all(file("frames"));

        std::vector<std::string> video = {"--video", file("clip.mkv"), "--from", "124", "--to", "124.24",
                                          "--fps",   "25",             "--size", "96x64", "--crf", "0", "--no-audio"};
        video.insert(video.end(), settings.begin(), settings.end());
        const RendererRun videoRun = runRenderer(video);
        ASSERT_EQ(videoRun.status, 0) << videoRun.errors;
        const DecodedCapture capture = decodeCapture(file("clip.mkv"));
        ASSERT_EQ(capture.luma.size(), times.size());
        for (size_t k = 0; k < times.size(); ++k) {
            double worst = 0.0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 96; ++x)
                    worst = std::max(worst, std::fabs(capture.luma[k][static_cast<size_t>(y) * 96 + x] -
                                                      studioLuma(stills[k].at(x, y))));
            EXPECT_LE(worst, 1.5) << "frame " << k;
        }
    }
}

}  // namespace
