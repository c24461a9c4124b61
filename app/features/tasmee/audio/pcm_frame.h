#pragma once

// Recitation audio throughout: mono 16-bit samples at 16,000 per second, in frames of 20 ms.

#include <QtGlobal>

#include <vector>

namespace norvex {

using PcmSamples = std::vector<qint16>;

inline constexpr int kTasmeeSampleRate = 16000;
inline constexpr int kTasmeeFrameSamples = 320;

// A sample as the real value s / 32768.
inline double sampleValue(qint16 sample) {
    return sample / 32768.0;
}

}  // namespace norvex
