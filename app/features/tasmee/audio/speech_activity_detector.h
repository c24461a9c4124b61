#pragma once

// Voice activity over 20 ms frames: a frame's RMS level against thresholds that adapt to the
// room (the quietest 3% of the last 8 s sets the noise floor, the loudest tenth the speech
// level). Speech hands on the 300 ms heard before it started, and ends after 300 ms of quiet.

#include "features/tasmee/audio/pcm_frame.h"

#include <deque>
#include <span>

namespace norvex {

struct SpeechActivityFrame {
    double level = 0;               // the frame's RMS level, 0 to 1
    std::vector<PcmSamples> audio;  // none, this frame, or the pre-roll ending with this frame
    bool speechEnded = false;       // this frame ended a run of speech
};

class SpeechActivityDetector {
public:
    struct Parameters {
        int sampleRate = 16000;
        int frameMs = 20;
        double onThreshold = 0.012;
        double offThreshold = 0.006;
        double noiseFactor = 2.5;
        double peakFactor = 0.05;
        double startFactor = 1.6;
        int historyMs = 8000;
        double noisePercentile = 0.03;
        double peakPercentile = 0.9;
        int preRollMs = 300;
        int hangoverMs = 300;
    };

    SpeechActivityDetector() = default;
    explicit SpeechActivityDetector(const Parameters& parameters) : p_(parameters) {}

    // Fails with InvalidArgumentError ("frame.length") unless the frame holds exactly one frame
    // of samples.
    SpeechActivityFrame process(std::span<const qint16> frame);
    // Whether speech was running; then starts over.
    bool finish();
    void reset();

    bool speaking() const { return speaking_; }

private:
    int frameSamples() const { return p_.sampleRate * p_.frameMs / 1000; }
    size_t framesOf(int ms) const { return static_cast<size_t>(ms / p_.frameMs); }
    void adapt(double level);

    Parameters p_;
    std::deque<PcmSamples> preRoll_;
    std::deque<double> history_;
    bool speaking_ = false;
    int quietFrames_ = 0;
    double quietLevel_ = 0;
    double floorLevel_ = 0;
    std::vector<double> sorted_;  // scratch for the percentiles
};

}  // namespace norvex
