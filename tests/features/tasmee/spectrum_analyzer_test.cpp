/*
 * Checks the analyser that turns samples into 18 band levels for display, and the FFT below it.
 * Samples collect in a ring, and add() returns bands only when the ring holds 512 of them and 33
 * ms have passed since the last result. The tests set the clock by hand, so both conditions can be
 * tried separately.
 */
#include "features/tasmee/audio/spectrum_analyzer.h"

#include "features/tasmee/tasmee_audio_fixtures.h"

#include <QRandomGenerator>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::constantSamples;
using testing::toneSamples;

// The reader points back to this object, so it must be declared before the analyser that uses it
// and must not be moved.
struct ManualStopwatch {
    qint64 ms = 0;
    std::function<qint64()> reader() {
        return [this] { return ms; };
    }
};

TEST(SpectrumAnalyzer, NothingUntilTheRingHolds512Samples) {
    ManualStopwatch clock;
    SpectrumAnalyzer analyzer(clock.reader());
    EXPECT_FALSE(analyzer.add(constantSamples(0, 511)));
    EXPECT_TRUE(analyzer.add(constantSamples(0, 1)));
    analyzer.reset();
    // Moves far past the 33 ms limit, so the missing result can only come from the emptied ring.
    clock.ms = 1000;
    EXPECT_FALSE(analyzer.add(constantSamples(0, 511)));
}

TEST(SpectrumAnalyzer, SilenceGivesEighteenZeros) {
    ManualStopwatch clock;
    SpectrumAnalyzer analyzer(clock.reader());
    const auto bands = analyzer.add(constantSamples(0, 512));
    ASSERT_TRUE(bands);
    for (const double band : *bands) EXPECT_EQ(band, 0.0);
}

TEST(SpectrumAnalyzer, BandsComeAtMostOnceEvery33Ms) {
    ManualStopwatch clock;
    SpectrumAnalyzer analyzer(clock.reader());
    EXPECT_TRUE(analyzer.add(constantSamples(0, 512)));
    clock.ms = 32;
    EXPECT_FALSE(analyzer.add(constantSamples(0, 320)));
    clock.ms = 33;
    EXPECT_TRUE(analyzer.add(constantSamples(0, 320)));
    EXPECT_FALSE(analyzer.add(constantSamples(0, 320)));
}

// At 16 kHz a bin of a 512-point transform is 31.25 Hz wide, so 1000 Hz falls on bin 32, inside
// the range 28 to 34 of band 8.
TEST(SpectrumAnalyzer, AFullScaleToneAt1kHzFillsBand8) {
    ManualStopwatch clock;
    SpectrumAnalyzer analyzer(clock.reader());
    const auto bands = analyzer.add(toneSamples(1000, 1.0, 2048));
    ASSERT_TRUE(bands);
    EXPECT_EQ((*bands)[8], 1.0);
    EXPECT_LT((*bands)[0], 0.2);
    EXPECT_LT((*bands)[17], 0.2);
}

TEST(SpectrumAnalyzer, BandEdgesFollowTheBinTable) {
    using Bins = SpectrumAnalyzer::BinRange;
    const auto& table = SpectrumAnalyzer::binTable();
    EXPECT_EQ(table[0], (Bins{8, 10}));
    EXPECT_EQ(table[1], (Bins{9, 12}));
    EXPECT_EQ(table[8], (Bins{28, 34}));
    EXPECT_EQ(table[9], (Bins{33, 40}));
    EXPECT_EQ(table[17], (Bins{122, 144}));
}

TEST(Radix2Fft, MatchesTheDirectTransform) {
    const int n = 512;
    std::vector<std::complex<double>> data(n);
    QRandomGenerator random(7);
    for (auto& value : data) value = {random.generateDouble() * 2 - 1, 0.0};
    const std::vector<std::complex<double>> input = data;
    Radix2Fft(n).forward(data);
    // Covers the constant part, both sides of the middle bin 256 and the last bin; the fixed seed
    // gives the same input in every run.
    for (const int k : {0, 1, 37, 255, 256, 511}) {
        std::complex<double> direct;
        for (int t = 0; t < n; ++t) direct += input[t] * std::polar(1.0, -2 * std::numbers::pi * k * t / n);
        EXPECT_NEAR(std::abs(data[k] - direct), 0.0, 1e-9) << k;
    }
}

}  // namespace
}  // namespace norvex
