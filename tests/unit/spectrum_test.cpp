#include "engine/spectrum_analyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

#include "tools/content/xm_writer.h"

using namespace KORVANE_BRENVALIS;

namespace {

float backgroundGrey(const float* bins) { return std::accumulate(bins, bins + 511, 0.0f) * 0.03125f; }

TEST(SpectrumTransform, SilenceGivesZero) {
    SpectrumTransform transform;
    const std::vector<float> silence(SpectrumTransform::kWindowSize, 0.0f);
    float bins[SpectrumTransform::kBinCount];
    transform.magnitudes(silence.data(), bins);
    EXPECT_EQ(backgroundGrey(bins), 0.0f);
}

TEST(SpectrumTransform, ToneLandsInItsBin) {
    SpectrumTransform transform;
    std::vector<float> tone(SpectrumTransform::kWindowSize);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2.0f * float(M_PI) * 64.0f * i / tone.size());
    float bins[SpectrumTransform::kBinCount];
    transform.magnitudes(tone.data(), bins);
    const int loudest = static_cast<int>(std::max_element(bins, bins + 512) - bins);
    EXPECT_EQ(loudest, 64);
    EXPECT_GT(backgroundGrey(bins), 0.0f);
}

TEST(SpectrumAnalyser, ReadsTheModuleAtAnyPositionTheSameWay) {
    std::ifstream file("resources/song1.xm", std::ios::binary);
    ASSERT_TRUE(file) << "run from the build directory";
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SpectrumAnalyser forward(bytes), jumping(bytes);
    float a[512], b[512];
    forward.spectrumAt(1000.0, a, 512);
    forward.spectrumAt(5000.0, a, 512);
    jumping.spectrumAt(5000.0, b, 512);
    EXPECT_EQ(std::vector<float>(a, a + 512), std::vector<float>(b, b + 512));
    EXPECT_GT(backgroundGrey(a), 0.0f);
    forward.spectrumAt(10'000'000.0, a, 512);  // long after the song: silence
    EXPECT_EQ(backgroundGrey(a), 0.0f);
}

// A module that is silent but for one 60 ms square-wave burst on row 8. At
// speed 6 and 125 BPM a tick is 2.5 / 125 s = 882 samples at 44100 Hz, so the
// burst starts at exactly 8 x 6 x 882 samples = 960 ms.
std::vector<char> moduleWithOneBurst() {
    content::Instrument burst;
    burst.name = "burst";
    for (int i = 0; i < 500; ++i) burst.sample.push_back(i % 16 < 8 ? 20000 : -20000);  // 60 ms at 8363 Hz
    content::Module module;
    module.channels = 2;
    module.orders = {0};
    content::Pattern pattern;
    pattern.rows = 32;
    pattern.cells.resize(pattern.rows * module.channels);
    pattern.cells[8 * module.channels] = {.note = 49, .instrument = 1};  // C-4 plays the sample at 8363 Hz
    module.patterns = {pattern};
    module.instruments = {burst};
    const std::vector<std::uint8_t> bytes = content::encodeModule(module);
    return {bytes.begin(), bytes.end()};
}

// The spectrum at a position is the sound heard there: silent until half a
// window (11.6 ms) before the burst, loud from within a window of its onset
// to its end, silent again well after it.
TEST(SpectrumAnalyser, SeesABurstWhenItIsHeard) {
    SpectrumAnalyser analyser(moduleWithOneBurst());
    struct Probe {
        double ms;
        bool loud;
    };
    const Probe probes[] = {{0.0, false}, {500.0, false}, {930.0, false}, {965.0, true},
                            {980.0, true}, {1000.0, true}, {1160.0, false}, {1500.0, false}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.ms);
        float bins[512];
        analyser.spectrumAt(probe.ms, bins, 512);
        if (probe.loud) {
            EXPECT_GT(backgroundGrey(bins), 0.005f);
        } else {
            EXPECT_LT(backgroundGrey(bins), 0.0001f);
        }
    }
}

}  // namespace
