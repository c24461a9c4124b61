#pragma once

// Gathers the speech audio of a recitation and cuts it into segments of about 8 s for the
// offline recogniser, each cut at the quietest 20 ms found after the first 5 s (or forced at
// 11 s), the last 0.3 s before a cut beginning the next segment as well.

#include "features/tasmee/audio/pcm_frame.h"

#include <optional>
#include <span>

namespace norvex {

class SpeechSegmentBuffer {
public:
    struct Parameters {
        int sampleRate = 16000;
        double targetSeconds = 8.0;
        double searchSeconds = 3.0;
        double maxSeconds = 11.0;
        double overlapSeconds = 0.3;
        double minTailSeconds = 0.3;
        int frameMs = 20;
        double quietRatio = 0.2;
    };

    SpeechSegmentBuffer() : SpeechSegmentBuffer(Parameters{}) {}
    explicit SpeechSegmentBuffer(const Parameters& parameters);

    // The segments the samples finish, in order (usually none or one).
    std::vector<PcmSamples> add(std::span<const qint16> samples);
    // The rest as one segment when it is at least the shortest tail; empty afterwards either way.
    std::optional<PcmSamples> flush();
    void clear();

    qsizetype buffered() const { return static_cast<qsizetype>(buffer_.size()); }

private:
    std::optional<PcmSamples> cutAtPause();

    Parameters p_;
    size_t target_;
    size_t searchStart_;
    size_t max_;
    size_t overlap_;
    size_t minTail_;
    size_t frame_;
    // The buffered samples as one array: a cut attempt needs them joined anyway.
    PcmSamples buffer_;
    std::vector<double> energy_;
    std::vector<double> smoothed_;
    std::vector<double> sorted_;
};

}  // namespace norvex
