/*
 * Each delivery passes through stages whose leftovers stay in the object: bytes are cut into whole
 * source frames, frames are averaged into mono reals, and the reals are resampled to 16 kHz. One
 * converter therefore serves one continuous stream, and its deliveries must come in order.
 */
#include "features/tasmee/audio/pcm_converter.h"

#include "features/tasmee/audio/pcm_frame.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

int bytesOf(PcmSampleType type) {
    switch (type) {
        case PcmSampleType::uint8:
            return 1;
        case PcmSampleType::int16:
            return 2;
        case PcmSampleType::int32:
        case PcmSampleType::float32:
            return 4;
    }
    return 2;
}

double valueAt(const char* data, PcmSampleType type) {
    switch (type) {
        case PcmSampleType::uint8:
            // Unsigned 8-bit audio is centred on 128: byte 0 gives -1.0, 128 gives 0 and 255 gives
            // about 0.992.
            return (static_cast<quint8>(*data) - 128) / 128.0;
        case PcmSampleType::int16:
            return qFromLittleEndian<qint16>(data) / 32768.0;
        case PcmSampleType::int32:
            return qFromLittleEndian<qint32>(data) / 2147483648.0;
        case PcmSampleType::float32:
            return qFromLittleEndian<float>(data);
    }
    return 0;
}

}  // namespace

// At 48,000 Hz the step is 3, so one source sample in three is output; at 8,000 Hz it is 0.5.
PcmConverter::PcmConverter(PcmSourceFormat format)
    : format_(format),
      frameBytes_(bytesOf(format.type) * std::max(1, format.channels)),
      step_(static_cast<double>(format.sampleRate) / kTasmeeSampleRate) {}

bool PcmConverter::passthrough() const {
    return format_ == PcmSourceFormat{};
}

QByteArray PcmConverter::convert(const QByteArray& bytes) {
    if (passthrough()) return bytes;
    partial_.append(bytes);
    const qsizetype frames = partial_.size() / frameBytes_;
    const int sampleBytes = bytesOf(format_.type);
    const int channels = std::max(1, format_.channels);
    for (qsizetype f = 0; f < frames; ++f) {
        const char* frame = partial_.constData() + f * frameBytes_;
        double sum = 0;
        for (int c = 0; c < channels; ++c) sum += valueAt(frame + c * sampleBytes, format_.type);
        mono_.push_back(sum / channels);
    }
    partial_.remove(0, frames * frameBytes_);

    QByteArray out;
    // Interpolation needs the right-hand neighbour, so the last real waits for the next delivery.
    // At step 1 positions stay whole and it can go out at once.
    while (position_ + 1 < static_cast<double>(mono_.size()) || (step_ == 1.0 && position_ < mono_.size())) {
        const auto i = static_cast<size_t>(position_);
        const double fraction = position_ - static_cast<double>(i);
        const double next = i + 1 < mono_.size() ? mono_[i + 1] : mono_[i];
        const double value = mono_[i] * (1 - fraction) + next * fraction;
        // A value of 1.0 scales to 32768, one above the 16-bit maximum, and is clamped to 32767.
        const auto sample = static_cast<qint16>(std::clamp(std::lround(value * 32768.0), -32768L, 32767L));
        const qsizetype at = out.size();
        out.resize(at + 2);
        qToLittleEndian<qint16>(sample, out.data() + at);
        position_ += step_;
    }
    // The position can lie past the end: with step 3 and two reals it reaches 3, both are dropped,
    // and the remaining 1 skips a real of the next delivery.
    const auto used = std::min(static_cast<size_t>(position_), mono_.size());
    mono_.erase(mono_.begin(), mono_.begin() + static_cast<std::ptrdiff_t>(used));
    position_ -= static_cast<double>(used);
    return out;
}

}  // namespace norvex
