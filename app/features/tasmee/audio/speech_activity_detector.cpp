/*
 * Each frame's level first updates the adaptive thresholds and is then judged by them. While
 * silent, frames collect in the pre-roll, and the frame that reaches the start threshold hands the
 * whole pre-roll on. While speaking, frames pass straight through until enough quiet ones in a row
 * end the run. Frames must come in stream order, since this state carries over.
 */
#include "features/tasmee/audio/speech_activity_detector.h"

#include "features/tasmee/audio/tasmee_errors.h"

#include <algorithm>
#include <cmath>

namespace norvex {

SpeechActivityFrame SpeechActivityDetector::process(std::span<const qint16> frame) {
    const int expected = frameSamples();
    if (static_cast<qsizetype>(frame.size()) != expected)
        throw InvalidArgumentError(QStringLiteral("frame.length"), static_cast<qint64>(frame.size()),
                                   QStringLiteral("Expected %1 PCM samples").arg(expected));
    double sum = 0;
    for (const qint16 sample : frame) {
        const double value = sampleValue(sample);
        sum += value * value;
    }
    SpeechActivityFrame result;
    result.level = std::sqrt(sum / expected);
    adapt(result.level);

    if (speaking_) {
        quietFrames_ = result.level < quietLevel_ ? quietFrames_ + 1 : 0;
        // With the defaults this takes 15 quiet frames in a row; one louder frame sets the count
        // back to 0.
        if (quietFrames_ >= static_cast<int>(framesOf(p_.hangoverMs))) {
            speaking_ = false;
            quietFrames_ = 0;
            preRoll_.clear();
            result.speechEnded = true;
        }
        // The frame that ends speech is still handed on.
        result.audio.emplace_back(frame.begin(), frame.end());
        return result;
    }

    preRoll_.emplace_back(frame.begin(), frame.end());
    // The current frame counts too, so by default a start hands on at most 14 earlier frames and
    // this one.
    if (preRoll_.size() > framesOf(p_.preRollMs)) preRoll_.pop_front();
    // Starting takes more than the floor level: a floor of 0.025 asks for 0.04, and onThreshold is
    // the least accepted.
    const double startThreshold = std::max(p_.startFactor * floorLevel_, p_.onThreshold);
    if (result.level >= startThreshold) {
        speaking_ = true;
        quietFrames_ = 0;
        result.audio.assign(std::make_move_iterator(preRoll_.begin()), std::make_move_iterator(preRoll_.end()));
        preRoll_.clear();
    }
    return result;
}

void SpeechActivityDetector::adapt(double level) {
    history_.push_back(level);
    if (history_.size() > framesOf(p_.historyMs)) history_.pop_front();

    double noise = 0;
    double peak = 0;
    const size_t n = history_.size();
    // Percentiles only once the history covers half a second.
    if (n * static_cast<size_t>(p_.frameMs) >= 500) {
        sorted_.assign(history_.begin(), history_.end());
        const auto at = [this, n](double percentile) {
            const auto index = static_cast<size_t>(std::lround(static_cast<double>(n - 1) * percentile));
            // Only the wanted rank is put in place, which is cheaper than a full sort; with 400
            // levels the noise is index 12 and the peak index 359.
            std::nth_element(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(index), sorted_.end());
            return sorted_[index];
        };
        noise = at(p_.noisePercentile);
        peak = at(p_.peakPercentile);
    }
    // Until the history is long enough, noise and peak are 0, so both levels equal offThreshold.
    floorLevel_ = std::max(p_.noiseFactor * noise, p_.offThreshold);
    quietLevel_ = std::max(floorLevel_, p_.peakFactor * peak);
}

bool SpeechActivityDetector::finish() {
    // Read before reset clears it.
    const bool wasSpeaking = speaking_;
    reset();
    return wasSpeaking;
}

void SpeechActivityDetector::reset() {
    preRoll_.clear();
    history_.clear();
    speaking_ = false;
    quietFrames_ = 0;
    quietLevel_ = 0;
    floorLevel_ = 0;
}

}  // namespace norvex
