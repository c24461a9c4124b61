/*
 * Collects samples in one array and looks for a quiet place to cut once the target length is
 * reached. `add` fills the array up to its maximum and calls `cutAtPause`, which measures the
 * energy of short frames, picks the quietest and leaves the overlap behind for the next segment.
 * `flush` hands out what remains at the end.
 */
#include "features/tasmee/recognizer/speech_segment_buffer.h"

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

size_t samplesOf(double seconds, int rate) {
    // Rounded because a product can land just below a whole number, and truncating would lose a
    // sample.
    return static_cast<size_t>(std::lround(seconds * rate));
}

}  // namespace

// With the defaults: target 128,000 samples, search from 80,000, maximum 176,000, overlap and
// shortest tail 4,800, frame 320.
SpeechSegmentBuffer::SpeechSegmentBuffer(const Parameters& parameters)
    : p_(parameters),
      target_(samplesOf(p_.targetSeconds, p_.sampleRate)),
      searchStart_(samplesOf(p_.targetSeconds - p_.searchSeconds, p_.sampleRate)),
      max_(samplesOf(p_.maxSeconds, p_.sampleRate)),
      overlap_(samplesOf(p_.overlapSeconds, p_.sampleRate)),
      minTail_(samplesOf(p_.minTailSeconds, p_.sampleRate)),
      frame_(static_cast<size_t>(p_.sampleRate * p_.frameMs / 1000)) {
    buffer_.reserve(max_);
}

std::vector<PcmSamples> SpeechSegmentBuffer::add(std::span<const qint16> samples) {
    std::vector<PcmSamples> segments;
    size_t taken = 0;
    while (taken < samples.size()) {
        // With the defaults this stays above zero, because a full buffer is always cut below.
        // Without that the loop would make no progress.
        const size_t room = max_ - buffer_.size();
        const size_t count = std::min(room, samples.size() - taken);
        buffer_.insert(buffer_.end(), samples.begin() + static_cast<std::ptrdiff_t>(taken),
                       samples.begin() + static_cast<std::ptrdiff_t>(taken + count));
        taken += count;
        while (buffer_.size() >= target_) {
            std::optional<PcmSamples> segment = cutAtPause();
            if (!segment) break;
            segments.push_back(std::move(*segment));
        }
    }
    return segments;
}

std::optional<PcmSamples> SpeechSegmentBuffer::cutAtPause() {
    const size_t n = buffer_.size();
    if (n <= searchStart_) return std::nullopt;
    // At 128,000 samples this is 48,000 / 320 = 150 frames. A partial frame at the end is left
    // out.
    const size_t frames = (n - searchStart_) / frame_;
    if (frames == 0) return std::nullopt;

    energy_.assign(frames, 0.0);
    for (size_t j = 0; j < frames; ++j) {
        const qint16* frame = buffer_.data() + searchStart_ + j * frame_;
        double sum = 0;
        for (size_t i = 0; i < frame_; ++i) {
            const double x = sampleValue(frame[i]);
            sum += x * x;
        }
        energy_[j] = sum / static_cast<double>(frame_);
    }
    smoothed_.assign(frames, 0.0);
    size_t quietest = 0;
    for (size_t j = 0; j < frames; ++j) {
        // Each frame is averaged with its neighbours, so one quiet frame between loud ones is less
        // likely to win. The first and last frames have fewer neighbours, and the test keeps `j -
        // 1` from wrapping at zero.
        const size_t from = j == 0 ? 0 : j - 1;
        const size_t to = std::min(j + 1, frames - 1);
        double sum = 0;
        for (size_t i = from; i <= to; ++i) sum += energy_[i];
        smoothed_[j] = sum / static_cast<double>(to - from + 1);
        if (smoothed_[j] <= smoothed_[quietest]) quietest = j;  // the later frame wins ties
    }
    // `nth_element` reorders its input, so it works on a copy and `smoothed_` keeps its time
    // order.
    sorted_ = smoothed_;
    std::nth_element(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(frames / 2), sorted_.end());
    const double median = sorted_[frames / 2];

    // A pause must be at most a fifth of the median by default. Equality counts, so pure silence
    // (0 <= 0) is cut too. A full buffer is cut at its quietest frame regardless.
    if (!(smoothed_[quietest] <= p_.quietRatio * median) && n < max_) return std::nullopt;
    // The cut falls mid-frame: frame 100 gives 80,000 + 32,000 + 160 = 112,160, and the next
    // segment begins at 107,360.
    const size_t cut = searchStart_ + frame_ * quietest + frame_ / 2;
    PcmSamples segment(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(cut));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(cut > overlap_ ? cut - overlap_ : 0));
    return segment;
}

std::optional<PcmSamples> SpeechSegmentBuffer::flush() {
    std::optional<PcmSamples> rest;
    // By default 4,800 samples are returned and 4,799 are dropped.
    if (buffer_.size() >= minTail_) rest = PcmSamples(buffer_.begin(), buffer_.end());
    buffer_.clear();
    return rest;
}

void SpeechSegmentBuffer::clear() {
    buffer_.clear();
}

}  // namespace norvex
