#include "engine/spectrum_analyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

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

}  // namespace
