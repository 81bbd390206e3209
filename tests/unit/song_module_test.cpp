// The generated module "song1.xm": it plays for the whole show, its kicks
// land on the show's beat clocks, the opening pulses the background grey,
// it rises from silence instead of starting with a click, and nothing clips.
#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

#include "engine/spectrum_analyser.h"

namespace {

constexpr int kRate = 44100;
constexpr int kKickChannel = 0;

std::vector<char> songBytes() {
    std::ifstream file("resources/song1.xm", std::ios::binary);
    EXPECT_TRUE(file) << "resources/song1.xm is missing (run from the build directory)";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The beat clocks count from 0: 160 BPM until 24 s, 115 BPM after.
double distanceToBeatMs(double seconds) {
    const double beat = seconds < 24.0 ? 60.0 / 160.0 : 60.0 / 115.0;
    return 1000.0 * std::fabs(seconds - std::round(seconds / beat) * beat);
}

// Where each kick starts, over the whole song: the first audible sample after
// 10 ms of silence on the kick channel. The song is rendered from its start
// rather than seeked into, because libopenmpt reports a seek's position from
// its own estimate of the timing, which drifts by tens of milliseconds from
// the samples it renders at 44100 Hz; counting rendered samples is exact.
std::vector<double> kickOnsets(const std::vector<char>& bytes) {
    openmpt::module_ext module(bytes);
    auto* interactive = static_cast<openmpt::ext::interactive*>(module.get_interface(openmpt::ext::interactive_id));
    for (int channel = 0; channel < module.get_num_channels(); ++channel)
        interactive->set_channel_mute_status(channel, channel != kKickChannel);
    std::vector<double> onsets;
    std::vector<float> left(4096), right(4096);
    long rendered = 0;
    int quietSamples = 0;
    while (const size_t got = module.read(kRate, left.size(), left.data(), right.data())) {
        for (size_t i = 0; i < got; ++i, ++rendered) {
            const float level = std::max(std::fabs(left[i]), std::fabs(right[i]));
            if (level > 0.004f && quietSamples > kRate / 100) onsets.push_back(double(rendered) / kRate);
            quietSamples = level < 0.002f ? quietSamples + 1 : 0;
        }
    }
    return onsets;
}

TEST(SongModule, LoadsAndLastsTheWholeShow) {
    openmpt::module module(songBytes());
    EXPECT_GE(module.get_duration_seconds(), 214.0);
    EXPECT_GE(module.get_num_channels(), 4);
}

struct SectionSample {
    const char* section;
    double from, length;
    int leastKicks;
};

// A few bars of every section that has a kick.
const SectionSample kSections[] = {
    {"opening, 160 BPM", 7.0, 3.0, 7},
    {"end of the opening", 17.0, 2.4, 6},
    {"build-up into the theme, 115 BPM", 30.3, 2.0, 3},
    {"invitation theme", 50.0, 4.0, 7},
    {"programme theme", 100.0, 4.0, 7},
    {"cow meadow lift", 120.0, 4.0, 7},
    {"tunnel and greetings drive", 145.0, 4.0, 7},
    {"credits", 166.0, 4.0, 3},
    {"outro", 186.0, 4.0, 3},
};

TEST(SongModule, KicksLandOnTheShowsBeatClocks) {
    const std::vector<double> onsets = kickOnsets(songBytes());
    for (const SectionSample& s : kSections) {
        SCOPED_TRACE(s.section);
        int kicks = 0;
        for (double t : onsets) {
            if (t < s.from || t >= s.from + s.length) continue;
            ++kicks;
            EXPECT_LE(distanceToBeatMs(t), 5.0) << "kick at " << t << " s";
        }
        EXPECT_GE(kicks, s.leastKicks);
    }
}

// One pass over the whole mix: no clipping anywhere, and in the opening the
// background grey (sum of the first 511 bins times 0.03125) rises on the
// beats and falls clearly between them. The opening's glow adds that grey
// about four to eight times over, so on screen a beat lands near 0.5 to 0.7.
class SongMix : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        openmpt::module module(songBytes());
        std::vector<float> left(4096), right(4096);
        while (const size_t got = module.read(kRate, left.size(), left.data(), right.data())) {
            for (size_t i = 0; i < got; ++i) {
                peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
                mono.push_back(0.5f * (left[i] + right[i]));
            }
        }
    }

    static float peakBetween(double fromMs, double toMs) {
        const auto first = mono.begin() + std::lround(fromMs * kRate / 1000.0);
        const auto last = mono.begin() + std::lround(toMs * kRate / 1000.0);
        float most = 0.0f;
        for (auto sample = first; sample != last; ++sample) most = std::max(most, std::fabs(*sample));
        return most;
    }

    static float greyAt(double seconds) {
        static KORVANE_BRENVALIS::SpectrumTransform transform;
        constexpr int kWindow = KORVANE_BRENVALIS::SpectrumTransform::kWindowSize;
        const long first = std::lround(seconds * kRate) - kWindow / 2;
        std::vector<float> window(kWindow);
        for (int i = 0; i < kWindow; ++i) window[i] = mono.at(static_cast<size_t>(first + i));
        float bins[KORVANE_BRENVALIS::SpectrumTransform::kBinCount];
        transform.magnitudes(window.data(), bins);
        return std::accumulate(bins, bins + 511, 0.0f) * 0.03125f;
    }

    static inline std::vector<float> mono;
    static inline float peak = 0.0f;
};

TEST_F(SongMix, PeakStaysBelowFullScale) {
    EXPECT_GT(peak, 0.3f) << "the mix is loud enough to hear";
    EXPECT_LT(peak, 0.95f);
}

// A song at full level within its first millisecond makes speakers click;
// its first notes take some tens of milliseconds to reach their level.
TEST_F(SongMix, RisesFromSilenceOverItsFirstNotes) {
    const float level = peakBetween(50, 100);
    ASSERT_GT(level, 0.05f) << "the first notes are heard";
    EXPECT_LT(peakBetween(0, 1), 0.01f * level);
    EXPECT_LT(peakBetween(0, 5), 0.05f * level);
    EXPECT_LT(peakBetween(0, 10), 0.25f * level);
}

TEST_F(SongMix, OpeningPulsesTheBackgroundGreyOnTheBeat) {
    // Beats 16 to 51 of the 160 BPM grid: from the first kick to the break.
    for (int beat = 16; beat < 52; ++beat) {
        SCOPED_TRACE(beat);
        const double t = beat * 0.375;
        const float onBeat = greyAt(t + 0.005), between = greyAt(t + 0.1875);
        EXPECT_GE(onBeat, 0.05f);
        EXPECT_LE(onBeat, 0.15f);
        EXPECT_LT(between, onBeat * 0.8f) << "the grey pulses";
    }
}

}  // namespace
