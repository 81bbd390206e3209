// Whole captures by quorvel-render, read back with FFmpeg's libraries: the
// streams and their lengths, the music in step with the pictures, the same
// pictures every time, and nothing left behind by a stopped or failed capture.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <thread>

#include <unistd.h>

#include "tests/video/decoded_capture.h"

namespace {

namespace fs = std::filesystem;

class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("quorvel-capture-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string file(const std::string& name) const { return (directory / name).string(); }

    fs::path directory;
};

struct ContainerCase {
    const char* name;
    std::vector<std::string> extra;
    std::vector<std::pair<std::string, std::string>> streams;  // kind, codec
    bool described;  // title, artist and chapters (MPEG-TS carries none)
};

// Two seconds at 30 fps from 19 s: 60 frames of exactly 1/30 s each, so the
// video track lasts exactly 2 s at a steady 30 fps (a last frame without a
// duration would make it 1.967 s at 27000/899 fps), and 88200 samples of
// 44100 Hz sound. (Matroska and WebM start every stream a few milliseconds
// late by the sound encoder's priming, so their tracks are measured from
// their first frame.) The file is titled, and its chapter names the scene:
// the teaser from 20 s, which the opening's last second, too short for a
// chapter of its own, joins.
TEST_F(Capture, StreamsCodecsFramesAndDurationsFollowTheArguments) {
    const ContainerCase cases[] = {
        {"clip.mp4", {}, {{"video", "h264"}, {"audio", "aac"}}, true},
        {"clip.mov", {}, {{"video", "h264"}, {"audio", "aac"}}, true},
        {"clip.mkv", {}, {{"video", "h264"}, {"audio", "aac"}}, true},
        {"clip.ts", {}, {{"video", "h264"}, {"audio", "aac"}}, false},
        {"clip.webm", {}, {{"video", "vp9"}, {"audio", "opus"}}, true},
        {"silent.mp4", {"--no-audio"}, {{"video", "h264"}}, true},
    };
    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--video", file(c.name), "--from", "19", "--to", "21",
                                              "--size",  "96x64",       "--fps",  "30"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const RendererRun run = runRenderer(arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_NE(run.errors.find("wrote " + file(c.name) + ": 2.0 s of show, 96x64 at 30 fps"), std::string::npos)
            << run.errors;

        const DecodedCapture capture = decodeCapture(file(c.name));
        ASSERT_EQ(capture.streams.size(), c.streams.size());
        for (size_t i = 0; i < c.streams.size(); ++i) {
            EXPECT_EQ(capture.streams[i].kind, c.streams[i].first);
            EXPECT_EQ(capture.streams[i].codec, c.streams[i].second);
        }
        EXPECT_EQ(capture.luma.size(), 60u) << "frames from 19 s up to, not including, 21 s";
        EXPECT_EQ(capture.width, 96);
        EXPECT_EQ(capture.height, 64);
        EXPECT_EQ(capture.pixelFormat, "yuv420p");
        const StreamInfo& video = capture.streams[0];
        EXPECT_NEAR(video.packetSpanSeconds, 2.0, 1e-9) << "60 frames of 1/30 s";
        if (video.declaredSeconds > 0.0) {
            EXPECT_NEAR(video.declaredSeconds - video.startSeconds, 2.0, 1e-9) << "the container's own figure";
        }
        EXPECT_EQ(video.frameRateNum, 30 * video.frameRateDen) << video.frameRateNum << "/" << video.frameRateDen;
        if (c.streams.size() == 2) {
            const double soundSeconds = static_cast<double>(capture.mono.size()) / capture.sampleRate;
            EXPECT_NEAR(soundSeconds, 2.0, 1.0 / 30) << "sound within one frame of the pictures";
        }
        if (!c.described) continue;
        EXPECT_EQ(capture.title, "Quorvel Invitation");
        EXPECT_EQ(capture.artist, "Northlight and Kettu 64");
        EXPECT_EQ(capture.chapters, (std::vector<ChapterInfo>{{0.0, 2.0, "Teaser"}}));
    }
}

// The MP4 index ("moov") stands before the media data ("mdat"), so a player
// can start before the whole file has arrived.
TEST_F(Capture, Mp4CarriesItsIndexAtTheFront) {
    const RendererRun run = runRenderer({"--video", file("clip.mp4"), "--from", "2", "--to", "2.5", "--size", "64x48"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream in(file("clip.mp4"), std::ios::binary);
    std::vector<std::string> boxes;
    for (;;) {
        unsigned char header[8];
        if (!in.read(reinterpret_cast<char*>(header), 8)) break;
        const uint32_t size = header[0] << 24 | header[1] << 16 | header[2] << 8 | header[3];
        boxes.emplace_back(reinterpret_cast<char*>(header + 4), 4);
        if (size < 8) break;
        in.seekg(size - 8, std::ios::cur);
    }
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    ASSERT_NE(moov, boxes.end());
    ASSERT_NE(mdat, boxes.end());
    EXPECT_LT(moov, mdat);
}

constexpr int kRate = 44100;

std::vector<char> songBytes() {
    std::ifstream file("resources/song1.xm", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The module played from its start, as the viewer hears it, mixed to mono;
// with every channel but the kick's muted when kicksOnly.
std::vector<float> playSong(double untilSeconds, bool kicksOnly) {
    openmpt::module_ext module(songBytes());
    auto* interactive = static_cast<openmpt::ext::interactive*>(module.get_interface(openmpt::ext::interactive_id));
    for (int channel = 0; channel < module.get_num_channels(); ++channel)
        interactive->set_channel_mute_status(channel, kicksOnly && channel != 0);
    std::vector<float> mono, left(4096), right(4096);
    while (mono.size() < untilSeconds * kRate) {
        const size_t got = module.read(kRate, left.size(), left.data(), right.data());
        if (got == 0) break;
        for (size_t i = 0; i < got; ++i) mono.push_back(0.5f * (left[i] + right[i]));
    }
    return mono;
}

// Where each kick starts: the first audible sample after 10 ms of silence on the kick channel.
std::vector<double> kickSeconds(double fromSeconds, double toSeconds) {
    const std::vector<float> kicks = playSong(toSeconds, true);
    std::vector<double> onsets;
    int quiet = 0;
    for (size_t i = 0; i < kicks.size(); ++i) {
        const float level = std::fabs(kicks[i]);
        if (level > 0.004f && quiet > kRate / 100 && i >= fromSeconds * kRate) onsets.push_back(double(i) / kRate);
        quiet = level < 0.002f ? quiet + 1 : 0;
    }
    return onsets;
}

// How many samples later than the song's own the sound of the capture runs
// (within +-50 ms), found where the two correlate best; and how well they do.
std::pair<int, double> soundLag(const std::vector<float>& capture, const std::vector<float>& song, double fromSeconds) {
    const long first = std::lround(fromSeconds * kRate);
    const int span = kRate / 2, reach = kRate / 20;
    int bestLag = 0;
    double best = -1.0;
    for (int lag = -reach; lag <= reach; ++lag) {
        double product = 0.0, captureEnergy = 0.0, songEnergy = 0.0;
        for (int i = reach; i < reach + span; ++i) {
            const float a = capture.at(static_cast<size_t>(i + lag)), b = song.at(static_cast<size_t>(first + i));
            product += a * b;
            captureEnergy += a * a;
            songEnergy += b * b;
        }
        const double correlation = product / std::sqrt(captureEnergy * songEnergy + 1e-12);
        if (correlation > best) {
            best = correlation;
            bestLag = lag;
        }
    }
    return {bestLag, best};
}

// Frames whose corners (the music's grey background) brighten sharply over the frame before.
std::vector<int> flashFrames(const DecodedCapture& capture) {
    std::vector<double> corners;
    for (const std::vector<uint8_t>& luma : capture.luma) {
        double sum = 0.0;
        for (int y : {0, 1, 2, capture.height - 3, capture.height - 2, capture.height - 1})
            for (int x : {0, 1, 2, capture.width - 3, capture.width - 2, capture.width - 1})
                sum += luma[static_cast<size_t>(y) * capture.width + x];
        corners.push_back(sum / 36.0);
    }
    const auto [darkest, brightest] = std::minmax_element(corners.begin(), corners.end());
    const double jump = (*brightest - *darkest) * 0.4;
    std::vector<int> flashes;
    for (size_t k = 1; k < corners.size(); ++k)
        if (corners[k] - corners[k - 1] > jump && (flashes.empty() || static_cast<int>(k) - flashes.back() > 4))
            flashes.push_back(static_cast<int>(k));
    return flashes;
}

// The opening's kicks fall every 375 ms (160 BPM) from 6 s on. At 40 fps from
// 8.905 s each kick sounds 5 ms before a frame starts, so its flash belongs in
// that frame; sound early or late by a frame (an encoder's priming delay, a
// track that does not start at `from`, another rate) puts the kick elsewhere.
// The kicks are found in the capture's sound where it matches the song.
// Opus sound decodes at 48 kHz; the song is compared at its own 44.1 kHz.
std::vector<float> atSongRate(const std::vector<float>& sound, int rate) {
    if (rate == kRate) return sound;
    std::vector<float> resampled;
    for (double at = 0.0; at + 1.0 < static_cast<double>(sound.size()); at += static_cast<double>(rate) / kRate) {
        const size_t i = static_cast<size_t>(at);
        const float weight = static_cast<float>(at - static_cast<double>(i));
        resampled.push_back(sound[i] * (1.0f - weight) + sound[i + 1] * weight);
    }
    return resampled;
}

// Every container the renderer takes is held to this. Matroska and WebM keep
// time in whole milliseconds, so their sound may sit up to half of one off.
TEST_F(Capture, KicksAndTheOpeningsFlashesLandInTheSameFrame) {
    const double from = 8.905, to = 11.3;
    const std::vector<float> song = playSong(to, false);
    std::vector<int> kickFrames;
    for (double seconds : kickSeconds(from, to)) kickFrames.push_back(static_cast<int>(std::lround((seconds - from) * 40.0)));
    ASSERT_EQ(kickFrames, (std::vector<int>{4, 19, 34, 49, 64, 79, 94})) << "kicks at 9.0, 9.375, ... 11.25 s";
    const std::pair<const char*, int> containers[] = {
        {"sync.mp4", 2}, {"sync.mov", 2}, {"sync.mkv", 2 + kRate / 2000}, {"sync.ts", 2}, {"sync.webm", 2 + kRate / 2000}};
    for (const auto& [name, samplesOff] : containers) {
        SCOPED_TRACE(name);
        const RendererRun run = runRenderer(
            {"--video", file(name), "--from", "8.905", "--to", "11.3", "--size", "64x48", "--fps", "40"});
        ASSERT_EQ(run.status, 0) << run.errors;
        const DecodedCapture capture = decodeCapture(file(name));
        const auto [lag, match] = soundLag(atSongRate(capture.mono, capture.sampleRate), song, from);
        EXPECT_GT(match, 0.9) << "the capture's sound is the song's";
        EXPECT_LE(std::abs(lag), samplesOff) << "samples of delay";
        EXPECT_EQ(flashFrames(capture), kickFrames);
    }
}

// Each run fills fresh heap blocks with another byte (glibc's MALLOC_PERTURB_),
// so a part that reads memory it never wrote shows on every run, not only when
// the threads happen to leave different leftovers behind.
TEST_F(Capture, TheSameArgumentsGiveTheSamePictures) {
    const std::vector<std::string> common = {"--from", "19.5", "--to", "20.5", "--size", "96x64", "--fps", "24"};
    const char* heapFill[2] = {"1", "170"};
    std::vector<uint64_t> hashes[2];
    for (int run = 0; run < 2; ++run) {
        std::vector<std::string> arguments = {"--video", file("same.mkv")};
        arguments.insert(arguments.end(), common.begin(), common.end());
        setenv("MALLOC_PERTURB_", heapFill[run], 1);
        const RendererRun result = runRenderer(arguments);
        unsetenv("MALLOC_PERTURB_");
        ASSERT_EQ(result.status, 0) << result.errors;
        hashes[run] = decodeCapture(file("same.mkv")).pictureHashes;
    }
    ASSERT_EQ(hashes[0].size(), 24u);
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_NE(hashes[0].front(), hashes[0].back()) << "the opening gives way to the teaser at 20 s";
}

// Waits until the job has begun to write: a temporary file beside its target,
// or a first frame in the directory it made.
bool waitForWrittenWork(const fs::path& directory) {
    for (int tries = 0; tries < 600; ++tries) {
        for (const std::string& name : entriesOf(directory.string()))
            if (name.front() == '.' || !fs::is_empty(directory / name)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Whether the process has caught `signal` yet: from then on it stops cleanly.
bool catches(int pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// A closed terminal (SIGHUP), Ctrl-\\ (SIGQUIT) and stderr piped into a reader
// that has gone (SIGPIPE on the next progress line) stop a job like Ctrl-C:
// the status of that signal, and no target or temporary file left. The job
// is long, with a progress line every few seconds, so every way of stopping
// it comes mid-job.
constexpr int kClosedPipe = SIGPIPE;

void expectEveryStopLeavesNothing(const std::vector<std::string>& job, const fs::path& directory,
                                  std::vector<int> ways = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, kClosedPipe}) {
    for (const int way : ways) {
        SCOPED_TRACE(job[0] + " stopped by " + strsignal(way));
        int errors = -1;
        const int pid = way == kClosedPipe ? startRendererIntoPipe(job, errors) : startRenderer(job);
        ASSERT_TRUE(waitForWrittenWork(directory));
        RendererRun run;
        if (way == kClosedPipe) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            close(errors);
            run = waitForRenderer(pid);
        } else {
            // Held stopped while the signal comes, so it lands mid-job however quickly the job runs.
            kill(pid, SIGSTOP);
            kill(pid, way);
            kill(pid, SIGCONT);
            run = waitForRenderer(pid);
            EXPECT_NE(run.errors.find(std::string("stopped by SIG") + sigabbrev_np(way) + "; nothing written"),
                      std::string::npos)
                << run.errors;
        }
        EXPECT_EQ(run.status, 128 + way);
        EXPECT_TRUE(entriesOf(directory.string()).empty());
    }
}

// Replayed at 240 frames a second up to the show's end, a still takes a
// moment before its one frame is drawn, with its temporary file waiting. A
// reader that has gone is noticed only at a progress line, every few seconds
// into a pipe, which so short a replay never reaches: the frames and the
// video are stopped that way.
TEST_F(Capture, AStoppedStillLeavesNothing) {
    expectEveryStopLeavesNothing({"--still", "212", "--fps", "240", "--size", "64x48", "--out", file("late.png")},
                                 directory, {SIGINT, SIGTERM, SIGHUP, SIGQUIT});
}

TEST_F(Capture, StoppedFramesLeaveNothing) {
    expectEveryStopLeavesNothing({"--frames", file("frames"), "--to", "200", "--size", "64x48"}, directory);
}

TEST_F(Capture, AStoppedVideoLeavesNothing) {
    expectEveryStopLeavesNothing({"--video", file("long.mp4"), "--to", "200", "--size", "64x48"}, directory);
}

// A signal while the show is still starting up, before any file exists, ends
// the program with the same message.
TEST_F(Capture, AStopDuringStartUpEndsCleanly) {
    const int pid = startRenderer({"--video", file("clip.mp4"), "--to", "200", "--size", "64x48"});
    for (int tries = 0; tries < 2000 && !catches(pid, SIGHUP); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const RendererRun run = stopRenderer(pid, SIGHUP);
    EXPECT_EQ(run.status, 128 + SIGHUP);
    EXPECT_NE(run.errors.find("stopped by SIGHUP; nothing written"), std::string::npos) << run.errors;
    EXPECT_TRUE(entriesOf(directory.string()).empty());
}

// AVI, for one, would take H.264, but its sound runs late by AAC's priming.
TEST_F(Capture, FailuresComeBeforeTheWorkOrLeaveNothing) {
    const std::string kNotTaken = "is not a container kept in sync here; use .mp4, .mov, .mkv, .ts or .webm";
    struct Refusal {
        std::vector<std::string> arguments;
        int status;
        std::string reason;
    };
    const Refusal refusals[] = {
        {{"--video", file("clip.xyz")}, 2, file("clip.xyz") + ": .xyz " + kNotTaken},
        {{"--video", file("clip.mp3")}, 2, file("clip.mp3") + ": .mp3 " + kNotTaken},
        {{"--video", file("clip.avi")}, 2, file("clip.avi") + ": .avi " + kNotTaken},
        {{"--video", file("clip")}, 2, file("clip") + ": no extension " + kNotTaken},
        {{"--video", file("no/clip.mp4")}, 2, "no such directory: " + file("no")},
        {{"--video", file("odd.mp4"), "--size", "63x48"}, 2, "a video needs an even width and height"},
    };
    for (const Refusal& refusal : refusals) {
        const RendererRun run = runRenderer(refusal.arguments);
        EXPECT_EQ(run.status, refusal.status) << run.errors;
        EXPECT_NE(run.errors.find(refusal.reason), std::string::npos) << run.errors;
    }
    // A disk that fills up half-way (here a 20 kB file-size limit): the path named, nothing left.
    const RendererRun full = runRenderer({"--video", file("full.mp4"), "--from", "9", "--to", "11", "--size", "96x64"},
                                         20000);
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.errors.find("cannot write " + file("full.mp4")), std::string::npos) << full.errors;
    EXPECT_TRUE(entriesOf(directory.string()).empty());
}

TEST_F(Capture, FramesAreNumberedPngs) {
    const RendererRun run = runRenderer({"--frames", file("out"), "--from", "10", "--to", "10.1", "--size", "33x17"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> names = entriesOf(file("out"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame_000000.png", "frame_000001.png", "frame_000002.png"}));
    std::ifstream png(file("out/frame_000002.png"), std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// A directory never ends up mixing two runs, and a run removes nothing it
// did not write: frames of an earlier run are refused, or replaced when
// asked; a stopped run takes away its own frames and nothing else.
TEST_F(Capture, FramesNeverMixTwoRunsNorRemoveWhatOthersWrote) {
    const std::string out = file("out");
    const std::vector<std::string> firstRun = {"--frames", out, "--from", "10", "--to", "10.5", "--size", "32x24", "--fps", "10"};
    ASSERT_EQ(runRenderer(firstRun).status, 0);
    std::ofstream(file("out/notes.txt")) << "mine";
    const std::vector<std::string> before = entriesOf(out);
    ASSERT_EQ(before.size(), 6u);

    const RendererRun refused = runRenderer({"--frames", out, "--from", "20", "--to", "20.2", "--size", "32x24"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.errors.find(out + " already holds 5 frames (frame_000000.png ...); give --overwrite"),
              std::string::npos)
        << refused.errors;
    EXPECT_EQ(entriesOf(out), before) << "the earlier run's frames are untouched";

    const RendererRun shorter =
        runRenderer({"--frames", out, "--from", "20", "--to", "20.2", "--size", "32x24", "--fps", "10", "--overwrite"});
    ASSERT_EQ(shorter.status, 0) << shorter.errors;
    EXPECT_NE(shorter.errors.find("removing the 5 frames already in " + out), std::string::npos) << shorter.errors;
    std::vector<std::string> names = entriesOf(out);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame_000000.png", "frame_000001.png", "notes.txt"}));

    // Stopped: its own frames go, the directory and the notes stay (it made neither).
    fs::remove(file("out/frame_000000.png"));
    fs::remove(file("out/frame_000001.png"));
    const int pid = startRenderer({"--frames", out, "--to", "200", "--size", "32x24"});
    for (int tries = 0; tries < 600 && entriesOf(out).size() < 3; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(stopRenderer(pid, SIGINT).status, 128 + SIGINT);
    EXPECT_EQ(entriesOf(out), (std::vector<std::string>{"notes.txt"}));
}

}  // namespace
