#pragma once

// The recording panel's bars: 18 band levels from 0 to 1 between 250 Hz and 4.5 kHz, from a
// Hann-weighted 512-point transform of the last 512 samples, at most once per 33 ms.

#include "features/tasmee/audio/radix2_fft.h"

#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace norvex {

class SpectrumAnalyzer {
public:
    static constexpr int kBands = 18;
    static constexpr int kSize = 512;
    static constexpr qint64 kMinIntervalMs = 33;
    using Bands = std::array<double, kBands>;
    // The first bin and the end bin (exclusive) of each band.
    struct BinRange {
        int first = 0;
        int end = 0;
        bool operator==(const BinRange&) const = default;
    };

    // `elapsedMs` reads the stopwatch; none starts one when the analyser is made.
    explicit SpectrumAnalyzer(std::function<qint64()> elapsedMs = {});

    // The bands, or none while the ring is not full or the last output is under 33 ms old.
    std::optional<Bands> add(std::span<const qint16> samples);
    void reset();

    static const std::array<BinRange, kBands>& binTable();

private:
    Bands bands();

    std::function<qint64()> elapsedMs_;
    std::array<double, kSize> ring_{};
    int count_ = 0;
    int write_ = 0;
    std::optional<qint64> lastOutputMs_;
    Radix2Fft fft_{kSize};
    std::vector<std::complex<double>> scratch_;
};

}  // namespace norvex
