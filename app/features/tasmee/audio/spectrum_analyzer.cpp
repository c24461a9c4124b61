/*
 * Samples go into a ring of the latest 512; when an output is due, the ring is unrolled, weighted,
 * transformed and reduced to one level per band. Samples are stored even when add returns nothing,
 * so a throttled call loses no audio. The weights and the bin table are built once and shared by
 * all analysers.
 */
#include "features/tasmee/audio/spectrum_analyzer.h"

#include "features/tasmee/audio/pcm_frame.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace norvex {

namespace {

const std::array<double, SpectrumAnalyzer::kSize>& hannWeights() {
    static const auto weights = [] {
        std::array<double, SpectrumAnalyzer::kSize> w{};
        for (int i = 0; i < SpectrumAnalyzer::kSize; ++i)
            w[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (SpectrumAnalyzer::kSize - 1));
        return w;
    }();
    return weights;
}

}  // namespace

const std::array<SpectrumAnalyzer::BinRange, SpectrumAnalyzer::kBands>& SpectrumAnalyzer::binTable() {
    static const auto table = [] {
        std::array<BinRange, kBands> bins{};
        constexpr double binHz = static_cast<double>(kTasmeeSampleRate) / kSize;
        for (int i = 0; i < kBands; ++i) {
            // Band edges grow by a constant ratio of 18^(1/18), about 1.174. Band 0 spans 250 to
            // 293.5 Hz, which at 31.25 Hz per bin gives bins 8 and 9; band 1 starts at bin 9, so
            // neighbours can share a bin.
            const double low = 250.0 * std::pow(18.0, static_cast<double>(i) / kBands);
            const double high = 250.0 * std::pow(18.0, static_cast<double>(i + 1) / kBands);
            const int first = std::clamp(static_cast<int>(std::floor(low / binHz)), 1, kSize / 2 - 1);
            const int end = std::clamp(std::max(first + 1, static_cast<int>(std::ceil(high / binHz))), 2, kSize / 2);
            bins[i] = BinRange{first, end};
        }
        return bins;
    }();
    return table;
}

SpectrumAnalyzer::SpectrumAnalyzer(std::function<qint64()> elapsedMs) : elapsedMs_(std::move(elapsedMs)) {
    if (!elapsedMs_) {
        auto stopwatch = std::make_shared<QElapsedTimer>();
        stopwatch->start();
        elapsedMs_ = [stopwatch] { return stopwatch->elapsed(); };
    }
    scratch_.resize(kSize);
}

std::optional<SpectrumAnalyzer::Bands> SpectrumAnalyzer::add(std::span<const qint16> samples) {
    for (const qint16 sample : samples) {
        ring_[write_] = sampleValue(sample);
        write_ = (write_ + 1) % kSize;
        count_ = std::min(count_ + 1, kSize);
    }
    if (count_ < kSize) return std::nullopt;
    const qint64 now = elapsedMs_();
    if (lastOutputMs_ && now - *lastOutputMs_ < kMinIntervalMs) return std::nullopt;
    lastOutputMs_ = now;
    return bands();
}

SpectrumAnalyzer::Bands SpectrumAnalyzer::bands() {
    const auto& weights = hannWeights();
    // Once the ring is full, write_ points at the oldest sample, so reading from there restores
    // time order.
    for (int i = 0; i < kSize; ++i) scratch_[i] = {ring_[(write_ + i) % kSize] * weights[i], 0.0};
    fft_.forward(scratch_);
    Bands out{};
    const auto& table = binTable();
    for (int band = 0; band < kBands; ++band) {
        double peak = 0;
        // A full-scale sine peaks near 128 after the window, a quarter of 512, so the division
        // brings it to about 1.
        for (int k = table[band].first; k < table[band].end; ++k) peak = std::max(peak, std::abs(scratch_[k]) / 128.0);
        // Maps -70 dB to 0 and -15 dB to 1: a peak of 0.01 is -40 dB and gives 30/55, about 0.55.
        // The small addend keeps the logarithm finite in silence.
        out[band] = std::clamp((20.0 * std::log10(peak + 1e-9) + 70.0) / 55.0, 0.0, 1.0);
    }
    return out;
}

void SpectrumAnalyzer::reset() {
    ring_.fill(0.0);
    count_ = 0;
    write_ = 0;
    lastOutputMs_.reset();
}

}  // namespace norvex
