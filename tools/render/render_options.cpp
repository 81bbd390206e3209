/*
 * Turns the command line into a filled RenderOptions, or into a one-line reason why it is wrong.
 * parseRenderOptions first gathers the arguments into a map from option to text, then passes that
 * map and the options through a chain of steps. Each step returns an empty text on success, and
 * the first text that isn't empty ends the chain. The order matters: the chosen job decides which
 * options fit and which defaults apply, and the last step multiplies a width and height that the
 * step before it has set. After a failure the options may be half filled, so they are usable only
 * when the returned text is empty.
 */
#include "tools/render/render_options.h"

#include <cstdlib>
#include <map>
#include <regex>

#include "host/setup_dialog.h"

// The limits and defaults are typed out by hand here, such as 214 seconds, 240 frames per second
// and 1024x768 for a still. Changing a constant or a default in the code means changing this text
// too, and likewise the messages below that quote the same numbers.
const char* const kRenderUsage =
    "usage: quorvel-render --still SECONDS --out FILE.png [--size WxH] [--fps N] [PICTURE]\n"
    "                      [--png-level N]\n"
    "       quorvel-render --video FILE [--from SECONDS] [--to SECONDS] [--size WxH] [--fps N]\n"
    "                      [--preset NAME] [PICTURE] [--crf N] [--no-audio]\n"
    "       quorvel-render --frames DIRECTORY [--from SECONDS] [--to SECONDS] [--size WxH] [--fps N]\n"
    "                      [--preset NAME] [PICTURE] [--png-level N] [--overwrite]\n"
    "  PICTURE is [--aspect A] [--fsaa N] [--supersample K].\n"
    "  Every frame is the very frame the whole show gives at that time at N frames per\n"
    "  second: a clip or still from the middle equals the same moment of the show played\n"
    "  from its start (the show is replayed, without drawing, up to the first frame).\n"
    "  --out writes the frame at show time SECONDS as a PNG, FILE.png (default 1024x768\n"
    "  at 60 fps).\n"
    "  --video records --from (default 0) to --to (default the whole show, 214 s) with\n"
    "  the music, 1280x720 at 30 fps by default: .mp4, .mov, .mkv or .ts give H.264 and\n"
    "  AAC, .webm VP9 and Opus (about four times the processor time of H.264); --crf\n"
    "  sets the quality (0 best, 51 smallest, default 20). The file has a title, an\n"
    "  artist and a chapter where each scene starts (.ts carries none of them).\n"
    "  --preset sets size and rate: 720p30, 720p60, 1080p30, 1080p60, 1440p60, 2160p30.\n"
    "  --frames writes the same frames as DIRECTORY/frame_000000.png, ..., encoded on every\n"
    "  core, into DIRECTORY (made when missing; its parent must exist); --png-level sets\n"
    "  their compression (0 none, 1 quickest, the default, 9 smallest and slower to write).\n"
    "  A directory that holds frames already is refused unless --overwrite, which removes\n"
    "  them first; one run at a time writes into a directory.\n"
    "  --aspect gives the picture 4:3 (the show's own shape, default), 16:10 or 16:9;\n"
    "  where the frame has another shape the picture is centred between black bars.\n"
    "  --fsaa N antialiases edges as the live show's FSAA choice does: 0 (none), 2 (the\n"
    "  default), 4 or 6 (refused where the driver draws fewer samples); on a software renderer\n"
    "  it makes scenes with edges two to three times as costly to draw.\n"
    "  --supersample K (1 to 4, default 1) draws every frame at K times the size and\n"
    "  averages each KxK block of pixels into one: the cleanest lines and textures, for\n"
    "  K*K times the drawing work or more (on top of --fsaa). The drawn size may reach\n"
    "  16384 on a side.\n"
    "  Times run from 0 to the show's end at 214 seconds, sizes from 16x16 to 8192x8192,\n"
    "  rates from 1 to 240. --version prints the version.\n";

const char* const kRenderHelpHint = "Try 'quorvel-render --help' for the options.\n";

// The even-size check for videos runs only on --size, so a preset's sides must be even by
// themselves. Its size isn't held against the 16 to 8192 range either.
const RenderPreset kRenderPresets[6] = {
    {"720p30", 1280, 720, 30},   {"720p60", 1280, 720, 60},   {"1080p30", 1920, 1080, 30},
    {"1080p60", 1920, 1080, 60}, {"1440p60", 2560, 1440, 60}, {"2160p30", 3840, 2160, 30},
};

namespace {

// True means the next argument is the option's value, false that the option stands alone. --help,
// -h and --version are absent because parseRenderOptions returns before this table is consulted
// when one of them is given.
const std::map<std::string, bool> kOptionTakesValue = {
    {"--still", true}, {"--out", true}, {"--video", true}, {"--frames", true}, {"--from", true},
    {"--to", true},    {"--size", true}, {"--fps", true},  {"--crf", true},    {"--no-audio", false},
    {"--fsaa", true},  {"--supersample", true}, {"--png-level", true},
    {"--preset", true}, {"--aspect", true}, {"--overwrite", false},
};

using Arguments = std::map<std::string, std::string>;


// Plain decimal seconds: no sign, exponent, hexadecimal or surrounding space.
std::string parseSeconds(const std::string& flag, const std::string& text, double& seconds) {
    // Either digits with an optional fraction or a point followed by digits: "12", "12." and ".5"
    // pass, while ".", "-1" and "1e3" don't. The whole text must match, so strtod has nothing left
    // over to ignore.
    static const std::regex kDecimal(R"(([0-9]{1,9})(\.[0-9]*)?|\.[0-9]+)");
    if (!std::regex_match(text, kDecimal)) return flag + ": not a time in seconds: " + text;
    seconds = std::strtod(text.c_str(), nullptr);
    // The end itself is accepted: "214" passes and "214.5" is refused.
    if (seconds > RenderOptions::kShowEndSeconds)
        return flag + ": " + text + " s lies past the show's end at 214 s";
    return "";
}

// A whole number of at most six digits within [least, most].
bool parseWhole(const std::string& text, int least, int most, int& value) {
    // Six digits fit an int, so atoi can't overflow. Leading zeros pass ("007" is 7); a sign, a
    // space or an empty text doesn't.
    static const std::regex kDigits("[0-9]{1,6}");
    if (!std::regex_match(text, kDigits)) return false;
    // The value is stored before its range is checked, so after a false return it may hold a
    // number outside the range.
    value = std::atoi(text.c_str());
    return value >= least && value <= most;
}

std::string parseSize(const std::string& text, int& width, int& height) {
    // Six digits a side let an oversized request such as 99999x720 reach the range message below
    // instead of being called malformed. The x must be lower case.
    static const std::regex kSize("([0-9]{1,6})x([0-9]{1,6})");
    std::smatch parts;
    if (!std::regex_match(text, parts, kSize)) return "--size: not a size like 1280x720: " + text;
    width = std::atoi(parts[1].str().c_str());
    height = std::atoi(parts[2].str().c_str());
    if (width < 16 || height < 16 || width > 8192 || height > 8192)
        return "--size: " + text + " is outside 16x16 to 8192x8192";
    return "";
}

// Splits the arguments into options and their values, refusing strays and repeats.
std::string collectArguments(const std::vector<std::string>& arguments, Arguments& given) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        const auto known = kOptionTakesValue.find(flag);
        // The leading dash only picks the wording: "-x" is an unknown option, "clip.mp4" an
        // unexpected argument.
        if (known == kOptionTakesValue.end())
            return flag.rfind("-", 0) == 0 ? "unknown option " + flag : "unexpected argument " + flag;
        if (given.count(flag)) return flag + " given twice";
        if (!known->second) {
            // Only the presence of the key counts for an option without a value; later steps ask
            // for it with count().
            given[flag] = "";
            continue;
        }
        if (i + 1 >= arguments.size()) return flag + " needs a value";
        // The value is taken as it stands, even with a leading dash, and stepping i past it keeps
        // it from being read as an option. "--from -5" therefore gets as far as parseSeconds,
        // which refuses it as a time.
        given[flag] = arguments[++i];
    }
    return "";
}

std::string chooseJob(const Arguments& given, RenderOptions& options) {
    // A map holds a key at most once, so each count is 0 or 1 and the sum is the number of
    // different outputs asked for.
    const int outputs = static_cast<int>(given.count("--out") + given.count("--video") + given.count("--frames"));
    if (outputs == 0) return "nothing to write: give --out, --video or --frames";
    if (outputs > 1) return "--out, --video and --frames exclude each other";
    if (given.count("--out")) {
        options.job = RenderJob::still;
        options.outPath = given.at("--out");
    } else if (given.count("--video")) {
        options.job = RenderJob::video;
        options.outPath = given.at("--video");
    } else {
        options.job = RenderJob::frames;
        options.outPath = given.at("--frames");
    }
    // An empty argument after --out, --video or --frames is still a value to collectArguments, so
    // it is caught here.
    if (options.outPath.empty()) return "the output needs a name";
    return "";
}

// Options that belong to another job than the one chosen.
std::string checkOptionsFitJob(const Arguments& given, RenderJob job) {
    if (job == RenderJob::still) {
        if (!given.count("--still")) return "--still is missing";
        if (given.count("--to")) return "--to goes with --video or --frames";
        if (given.count("--from")) return "--from goes with --video or --frames: a still is the show's frame at its time";
    } else if (given.count("--still")) {
        return "--still goes with --out";
    }
    // The else branch below is the video job, the one job that writes no PNG and so has no use for
    // --png-level.
    if (job != RenderJob::video) {
        if (given.count("--no-audio")) return "--no-audio goes with --video";
        if (given.count("--crf")) return "--crf goes with --video";
    } else if (given.count("--png-level")) {
        return "--png-level goes with --out or --frames";
    }
    if (job != RenderJob::frames && given.count("--overwrite")) return "--overwrite goes with --frames";
    if (job == RenderJob::still && given.count("--preset")) return "--preset goes with --video or --frames";
    // readPicture applies --size and --fps after the preset, so without this refusal they would
    // silently replace parts of it.
    if (given.count("--preset") && (given.count("--size") || given.count("--fps")))
        return "--preset sets the size and the rate: leave out --size and --fps";
    return "";
}

std::string readTimes(const Arguments& given, RenderOptions& options) {
    // Each time is written straight into its option. One that isn't given keeps its default, 0 for
    // --from and 214 for --to.
    const std::pair<const char*, double*> times[] = {
        {"--still", &options.stillSeconds}, {"--from", &options.fromSeconds}, {"--to", &options.toSeconds}};
    for (const auto& [flag, value] : times) {
        if (!given.count(flag)) continue;
        const std::string problem = parseSeconds(flag, given.at(flag), *value);
        if (!problem.empty()) return problem;
    }
    // Equal times leave no frame, so --to must lie strictly after --from. A still has no range to
    // check.
    if (options.job == RenderJob::still || options.toSeconds > options.fromSeconds) return "";
    // Without --to the end is 214, and parseSeconds allows no later start, so only a --from of
    // exactly 214 gets here. The default start of 0 can't, which is why given.at("--from") is sure
    // to find its key.
    if (!given.count("--to"))
        return "--from: " + given.at("--from") + " s leaves nothing to capture: the show ends at 214 s";
    // The start is then the default 0, so --to must have been 0 as well.
    if (!given.count("--from")) return "--to: " + given.at("--to") + " s leaves nothing to capture after the show's start";
    return "--to " + given.at("--to") + " must lie after --from " + given.at("--from");
}

std::string readPreset(const std::string& name, RenderOptions& options) {
    for (const RenderPreset& preset : kRenderPresets) {
        if (name != preset.name) continue;
        options.width = preset.width;
        options.height = preset.height;
        options.fps = preset.fps;
        return "";
    }
    std::string known;
    // Built from the table, so the message names a new preset without being edited.
    for (const RenderPreset& preset : kRenderPresets) known += std::string(known.empty() ? "" : ", ") + preset.name;
    return "--preset: not one of " + known + ": " + name;
}

std::string readAspect(const std::string& text, RenderOptions& options) {
    static const std::regex kRatio("([0-9]+):([0-9]+)");
    std::smatch parts;
    for (const char* entry : SetupDialog::kAspectRatioEntries) {
        // The text must equal one of the dialog's entries; the pattern then only splits it,
        // "16:10" into 16 and 10. An entry that isn't two numbers around a colon could never be
        // chosen.
        if (text != entry || !std::regex_match(text, parts, kRatio)) continue;
        options.aspectWidth = std::atoi(parts[1].str().c_str());
        options.aspectHeight = std::atoi(parts[2].str().c_str());
        return "";
    }
    return "--aspect: not 4:3, 16:10 or 16:9: " + text;
}

std::string readPicture(const Arguments& given, RenderOptions& options) {
    const bool still = options.job == RenderJob::still;
    // RenderOptions starts with a size and rate of 0, so the job's defaults come first; a preset,
    // or --size and --fps, then overwrites them.
    options.width = still ? 1024 : 1280;
    options.height = still ? 768 : 720;
    options.fps = still ? 60 : 30;
    if (given.count("--preset")) {
        const std::string problem = readPreset(given.at("--preset"), options);
        if (!problem.empty()) return problem;
    }
    if (given.count("--aspect")) {
        const std::string problem = readAspect(given.at("--aspect"), options);
        if (!problem.empty()) return problem;
    }
    if (given.count("--size")) {
        const std::string problem = parseSize(given.at("--size"), options.width, options.height);
        if (!problem.empty()) return problem;
        // 4:2:0 chroma takes the picture in blocks of two by two pixels.
        if (options.job == RenderJob::video && (options.width % 2 != 0 || options.height % 2 != 0))
            return "--size: a video needs an even width and height: " + given.at("--size");
    }
    if (given.count("--fps") && !parseWhole(given.at("--fps"), 1, RenderOptions::kLargestFps, options.fps))
        return "--fps: not a whole frame rate from 1 to 240: " + given.at("--fps");
    if (given.count("--crf") && !parseWhole(given.at("--crf"), 0, 51, options.crf))
        return "--crf: not a quality from 0 (best) to 51: " + given.at("--crf");
    options.audio = !given.count("--no-audio");
    options.overwrite = given.count("--overwrite") > 0;
    return "";
}

std::string readQuality(const Arguments& given, RenderOptions& options) {
    if (given.count("--fsaa")) {
        const std::string& text = given.at("--fsaa");
        // The range alone would let 1, 3 and 5 through; the remainder refuses them. Whether the
        // driver can draw that many samples is found out only once the show has started, in
        // checkSamples.
        if (!parseWhole(text, 0, 6, options.fsaa) || options.fsaa % 2 != 0)
            return "--fsaa: not one of 0, 2, 4 or 6: " + text;
    }
    if (given.count("--supersample") && !parseWhole(given.at("--supersample"), 1, 4, options.supersample))
        return "--supersample: not a factor from 1 to 4: " + given.at("--supersample");
    if (given.count("--png-level") && !parseWhole(given.at("--png-level"), 0, 9, options.pngLevel))
        return "--png-level: not a level from 0 to 9: " + given.at("--png-level");
    // The product can't overflow, since a side is at most 8192 and the factor at most 4, giving
    // 32768. 8192 at 2 draws exactly 16384 and passes; at 3 it draws 24576 and is refused.
    const int drawnWidth = options.width * options.supersample, drawnHeight = options.height * options.supersample;
    if (drawnWidth > kLargestDrawnSide || drawnHeight > kLargestDrawnSide)
        return "--supersample " + std::to_string(options.supersample) + " draws " + std::to_string(drawnWidth) +
               "x" + std::to_string(drawnHeight) + ", past 16384 on a side";
    return "";
}

}  // namespace

std::string parseRenderOptions(const std::vector<std::string>& arguments, RenderOptions& options) {
    options = RenderOptions{};
    // Looked for before anything is checked, so help comes even beside a wrong argument, or where
    // another option's value would stand, as in "--out --help".
    for (const std::string& argument : arguments) options.helpWanted |= argument == "--help" || argument == "-h";
    for (const std::string& argument : arguments) options.versionWanted |= argument == "--version";
    // Nothing else has been read at this point: the size and rate are still 0, so the caller must
    // test these two flags before using the options.
    if (options.helpWanted || options.versionWanted) return "";
    Arguments given;
    std::string problem = collectArguments(arguments, given);
    if (problem.empty()) problem = chooseJob(given, options);
    if (problem.empty()) problem = checkOptionsFitJob(given, options.job);
    if (problem.empty()) problem = readTimes(given, options);
    if (problem.empty()) problem = readPicture(given, options);
    if (problem.empty()) problem = readQuality(given, options);
    return problem;
}
