#pragma once

// Turns a microphone's own format into the capture's: mono, 16 kHz, 16-bit little-endian. The
// channels are averaged, and the rate is changed by linear interpolation between neighbouring
// samples. Deliveries may end anywhere, even inside a sample: what is left over waits for the next.

#include <QByteArray>

#include <vector>

namespace norvex {

enum class PcmSampleType { uint8, int16, int32, float32 };

struct PcmSourceFormat {
    int sampleRate = 16000;
    int channels = 1;
    PcmSampleType type = PcmSampleType::int16;
    bool operator==(const PcmSourceFormat&) const = default;
};

class PcmConverter {
public:
    explicit PcmConverter(PcmSourceFormat format);

    // Already the capture's format: bytes pass unchanged.
    bool passthrough() const;
    QByteArray convert(const QByteArray& bytes);

private:
    PcmSourceFormat format_;
    int frameBytes_;
    double step_;               // source samples per output sample
    QByteArray partial_;        // the start of an incomplete source frame
    std::vector<double> mono_;  // source samples not yet passed, as reals
    double position_ = 0;       // where the next output sample falls in mono_
};

}  // namespace norvex
