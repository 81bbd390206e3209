// The offline renderer's command line: what it accepts, and the one reason it
// gives for each kind of wrong argument.
#include "tools/render/render_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Splits on runs of whitespace as a simple shell would, with no quoting. An empty argument or one
// with a space inside cannot be written this way, so the rows that need one spell out their list
// instead.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// One command line and the whole text of its refusal, compared word for word. The text quotes the
// argument as it was typed, so a change of wording or of number formatting shows up here.
struct Refusal {
    std::vector<std::string> arguments;
    const char* reason;
};

// Every row must be refused, and the reason has to name the mistake that row is about. Limits are
// tried just past their edge: 241 frames a second, quality 52, PNG level 10, a width of 8193, a
// time of 214.001 s. Options that are fine alone are also refused in the wrong company, such as
// --crf with --frames or --fps beside --preset.
TEST(RenderOptions, RefusesEveryWrongArgumentWithItsReason) {
    // Some numbers are chosen for their arithmetic. 4294967312 is 2^32 + 16, so cut to 32 bits it
    // would pass as a valid 16. 2147484 s is 2147484000 ms, just past the largest signed 32-bit
    // number, 2147483647. A height of 5462 supersampled by 3 gives 16386, past the limit of 16384,
    // where 5461 would give 16383 and fit. --to 6 with --from 6.0 shows that times are compared as
    // numbers while the message keeps their spelling.
    const Refusal refusals[] = {
        {words("--still 5 --out x.png --size 16x16junk"), "--size: not a size like 1280x720: 16x16junk"},
        {{"--still", "5", "--out", "x.png", "--size", " 64x 64"}, "--size: not a size like 1280x720:  64x 64"},
        {words("--still 5 --out x.png --size 4294967312x4294967312"),
         "--size: not a size like 1280x720: 4294967312x4294967312"},
        {words("--still 5 --out x.png --size 10x10"), "--size: 10x10 is outside 16x16 to 8192x8192"},
        {words("--still 5 --out x.png --size 8193x16"), "--size: 8193x16 is outside 16x16 to 8192x8192"},
        {words("--still 5 --out x.png --size -64x64"), "--size: not a size like 1280x720: -64x64"},
        {words("--still 5 --out x.png --fps 0x10"), "--fps: not a whole frame rate from 1 to 240: 0x10"},
        {words("--still 5 --out x.png --fps 0"), "--fps: not a whole frame rate from 1 to 240: 0"},
        {words("--still 5 --out x.png --fps 241"), "--fps: not a whole frame rate from 1 to 240: 241"},
        {words("--still 5 --out x.png --fps 29.97"), "--fps: not a whole frame rate from 1 to 240: 29.97"},
        {words("--still 5 --out x.png foo"), "unexpected argument foo"},
        {words("foo --still 5 --out x.png"), "unexpected argument foo"},
        {words("--still 5 --out x.png --bogus 1"), "unknown option --bogus"},
        {words("--still 5 --out"), "--out needs a value"},
        {words("--still 5 --still 6 --out x.png"), "--still given twice"},
        {words("--still -1 --out x.png"), "--still: not a time in seconds: -1"},
        {words("--still 1e17 --out x.png"), "--still: not a time in seconds: 1e17"},
        {words("--still 0x10 --out x.png"), "--still: not a time in seconds: 0x10"},
        {words("--still inf --out x.png"), "--still: not a time in seconds: inf"},
        {words("--still 2147484 --out x.png"), "--still: 2147484 s lies past the show's end at 214 s"},
        {words("--still 214.001 --out x.png"), "--still: 214.001 s lies past the show's end at 214 s"},
        {words("--still 218 --out x.png"), "--still: 218 s lies past the show's end at 214 s"},
        {words("--video y.mp4 --to 215"), "--to: 215 s lies past the show's end at 214 s"},
        {words("--still 5"), "nothing to write: give --out, --video or --frames"},
        {words("--out x.png"), "--still is missing"},
        {words("--still 5 --from 4 --out x.png"), "--from goes with --video or --frames: a still is the show's frame at its time"},
        {words("--still 5 --out x.png --video y.mp4"), "--out, --video and --frames exclude each other"},
        {words("--still 5 --out x.png --to 6"), "--to goes with --video or --frames"},
        {words("--still 5 --out x.png --no-audio"), "--no-audio goes with --video"},
        {words("--frames out --crf 20"), "--crf goes with --video"},
        {words("--video y.mp4 --still 5"), "--still goes with --out"},
        {words("--video y.mp4 --from 6 --to 5"), "--to 5 must lie after --from 6"},
        {words("--frames out --to 6 --from 6.0"), "--to 6 must lie after --from 6.0"},
        {words("--video c.mp4 --from 214"), "--from: 214 s leaves nothing to capture: the show ends at 214 s"},
        {words("--video c.mp4 --to 0"), "--to: 0 s leaves nothing to capture after the show's start"},
        {words("--video y.mp4 --size 161x120"), "--size: a video needs an even width and height: 161x120"},
        {words("--video y.mp4 --fps 300"), "--fps: not a whole frame rate from 1 to 240: 300"},
        {words("--video y.mp4 --crf 52"), "--crf: not a quality from 0 (best) to 51: 52"},
        {{"--out", "", "--still", "5"}, "the output needs a name"},
        {words("--video y.mp4 --fsaa 3"), "--fsaa: not one of 0, 2, 4 or 6: 3"},
        {words("--video y.mp4 --fsaa 8"), "--fsaa: not one of 0, 2, 4 or 6: 8"},
        {words("--video y.mp4 --supersample 0"), "--supersample: not a factor from 1 to 4: 0"},
        {words("--video y.mp4 --supersample 5"), "--supersample: not a factor from 1 to 4: 5"},
        {words("--video y.mp4 --png-level 1"), "--png-level goes with --out or --frames"},
        {words("--frames out --png-level 10"), "--png-level: not a level from 0 to 9: 10"},
        {words("--frames out --size 16x5462 --supersample 3"), "--supersample 3 draws 48x16386, past 16384 on a side"},
        {words("--still 5 --out x.png --size 4100x16 --supersample 4"),
         "--supersample 4 draws 16400x64, past 16384 on a side"},
        {words("--video y.mp4 --preset 1080p"), "--preset: not one of 720p30, 720p60, 1080p30, 1080p60, 1440p60, 2160p30: 1080p"},
        {words("--video y.mp4 --preset 1080p60 --fps 30"), "--preset sets the size and the rate: leave out --size and --fps"},
        {words("--frames out --preset 720p30 --size 64x48"), "--preset sets the size and the rate: leave out --size and --fps"},
        {words("--still 5 --out x.png --preset 720p30"), "--preset goes with --video or --frames"},
        {words("--video y.mp4 --aspect 5:4"), "--aspect: not 4:3, 16:10 or 16:9: 5:4"},
        {words("--video y.mp4 --aspect 16:9x"), "--aspect: not 4:3, 16:10 or 16:9: 16:9x"},
        {words("--video y.mp4 --overwrite"), "--overwrite goes with --frames"},
    };
    for (const Refusal& refusal : refusals) {
        // Each row gets fresh options, so nothing a refused line had already stored can affect the
        // next row.
        RenderOptions options;
        EXPECT_EQ(parseRenderOptions(refusal.arguments, options), refusal.reason);
    }
}

// The lines around the help and version words hold mistakes the refusal test rejects, an unknown
// option and a time of 1e17, some before the word and some after it. An empty reason means the
// parser must look for these words before it reports any mistake, not stop at the first one it
// meets.
TEST(RenderOptions, HelpOrVersionAnywhereWinsOverEverythingElse) {
    for (const char* line : {"--help", "-h", "--still 5 --help", "--bogus --help", "--still 1e17 -h --out x.png"}) {
        RenderOptions options;
        EXPECT_EQ(parseRenderOptions(words(line), options), "") << line;
        EXPECT_TRUE(options.helpWanted) << line;
    }
    for (const char* line : {"--version", "--bogus --version", "--still 1e17 --version --out x.png"}) {
        RenderOptions options;
        EXPECT_EQ(parseRenderOptions(words(line), options), "") << line;
        EXPECT_TRUE(options.versionWanted) << line;
        // Asking for the version must not raise the help flag as well, so a caller can tell the
        // two requests apart.
        EXPECT_FALSE(options.helpWanted) << line;
    }
}

// Only --out and --still are given at first, and in the opposite order to the other tests, so the
// order of options does not matter. The rest of the fields then show a still's own defaults,
// 1024x768 at 60, which differ from a capture's 1280x720 at 30.
TEST(RenderOptions, AStillTakesItsDefaultsAndItsValues) {
    RenderOptions options;
    ASSERT_EQ(parseRenderOptions(words("--out a.png --still 12.5"), options), "");
    EXPECT_EQ(options.job, RenderJob::still);
    EXPECT_EQ(options.outPath, "a.png");
    EXPECT_EQ(options.stillSeconds, 12.5);
    EXPECT_EQ(options.fromSeconds, 0.0);
    EXPECT_EQ(options.width, 1024);
    EXPECT_EQ(options.height, 768);
    EXPECT_EQ(options.fps, 60);

    // Cross-multiplied to stay in whole numbers: 4 * 3 equals 3 * 4. This checks the ratio,
    // whatever multiple of 4:3 is stored.
    EXPECT_EQ(options.aspectWidth * 3, options.aspectHeight * 4) << "the show's own 4:3";

    // Every value here sits on an allowed limit: the show's last second, the smallest width, the
    // largest height and the highest rate. Limits are inclusive, so a still may be taken at 214 s
    // although a capture may not start there, since nothing would be left to record.
    ASSERT_EQ(parseRenderOptions(words("--still 214 --out a.png --size 16x8192 --fps 240 --aspect 16:10"), options), "");
    EXPECT_EQ(options.stillSeconds, 214.0) << "the show's last frame";
    EXPECT_EQ(options.aspectWidth, 16);
    EXPECT_EQ(options.aspectHeight, 10);
    EXPECT_EQ(options.width, 16);
    EXPECT_EQ(options.height, 8192);
    EXPECT_EQ(options.fps, 240);
}

// One options object is parsed into again and again, so each block checks the fields that its own
// command line settles. A new check on a field the line leaves out would also depend on what the
// parser does with values from the parse before.
TEST(RenderOptions, ACaptureRunsOverTheWholeShowUnlessTold) {
    RenderOptions options;
    ASSERT_EQ(parseRenderOptions(words("--video show.mp4"), options), "");
    EXPECT_EQ(options.job, RenderJob::video);
    EXPECT_EQ(options.fromSeconds, 0.0);
    EXPECT_EQ(options.toSeconds, 214.0);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_EQ(options.fps, 30);
    EXPECT_EQ(options.crf, 20);
    EXPECT_TRUE(options.audio);
    EXPECT_EQ(options.fsaa, 2) << "antialiased as the live show's dialog starts";
    EXPECT_EQ(options.supersample, 1);

    // Half a second before the end is still a valid start, because --to falls back to the show's
    // end rather than to a fixed length after --from.
    ASSERT_EQ(parseRenderOptions(words("--video end.mp4 --from 213.5"), options), "");
    EXPECT_EQ(options.toSeconds, 214.0) << "a late start runs to the show's end";

    // Quality 0 is the best and a valid value, so it must not be mistaken for an option left out
    // and replaced by the default of 20.
    ASSERT_EQ(parseRenderOptions(words("--video c.mkv --from 30 --to 62.5 --size 1920x1080 --fps 60 --crf 0 "
                                       "--no-audio"),
                                 options),
              "");
    EXPECT_EQ(options.fromSeconds, 30.0);
    EXPECT_EQ(options.toSeconds, 62.5);
    EXPECT_EQ(options.width, 1920);
    EXPECT_EQ(options.crf, 0);
    EXPECT_FALSE(options.audio);

    // The even-size rule belongs to video alone: 161x121 is accepted here, while 161x120 is
    // refused with --video. The output path keeps its trailing slash as typed.
    ASSERT_EQ(parseRenderOptions(words("--frames out/ --from 10 --to 12 --size 161x121"), options), "");
    EXPECT_EQ(options.job, RenderJob::frames);
    EXPECT_EQ(options.outPath, "out/");
    EXPECT_EQ(options.width, 161) << "numbered PNGs need no even size";
    EXPECT_EQ(options.pngLevel, 1) << "quick to write unless asked otherwise";

    // 4096 supersampled by 4 is exactly 16384, the longest side allowed; the refusal test's 4100
    // gives 16400 and fails.
    ASSERT_EQ(parseRenderOptions(words("--frames out --fsaa 0 --supersample 4 --png-level 9 --size 4096x16"), options),
              "");
    EXPECT_EQ(options.fsaa, 0);
    EXPECT_EQ(options.supersample, 4);
    EXPECT_EQ(options.pngLevel, 9);
    EXPECT_FALSE(options.overwrite);

    // A preset fixes size and rate together, which is why it excludes --size and --fps, but the
    // aspect ratio is a separate choice and may stand beside it.
    ASSERT_EQ(parseRenderOptions(words("--video up.mp4 --preset 1080p60 --aspect 16:9"), options), "");
    EXPECT_EQ(options.width, 1920);
    EXPECT_EQ(options.height, 1080);
    EXPECT_EQ(options.fps, 60);
    EXPECT_EQ(options.aspectWidth, 16);
    EXPECT_EQ(options.aspectHeight, 9);
    // The rate has to drop from the 60 of the previous parse to this preset's 30, so the preset
    // must write all its values.
    ASSERT_EQ(parseRenderOptions(words("--frames out --preset 2160p30 --overwrite"), options), "");
    EXPECT_EQ(options.width, 3840);
    EXPECT_EQ(options.height, 2160);
    EXPECT_EQ(options.fps, 30);
    EXPECT_TRUE(options.overwrite);
}

}  // namespace
