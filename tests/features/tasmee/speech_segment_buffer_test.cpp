#include "features/tasmee/recognizer/speech_segment_buffer.h"

#include "core/async/clock.h"
#include "features/tasmee/audio/tasmee_audio_capture.h"
#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/tasmee_audio_fixtures.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

#include "support/await_future.h"

namespace norvex {
namespace {

using testing::constantSamples;

constexpr int kBufferSecond = 16000;
constexpr int kFrame = 320;

// A 400 Hz tone (8 whole periods a frame, so every frame has the same energy) at an amplitude
// given per frame.
PcmSamples framesAt(const std::vector<double>& amplitudes) {
    const PcmSamples period = testing::toneSamples(400, 1.0, kFrame);
    PcmSamples out;
    out.reserve(amplitudes.size() * kFrame);
    for (const double amplitude : amplitudes)
        for (const qint16 s : period) out.push_back(static_cast<qint16>(std::lround(s * amplitude)));
    return out;
}

PcmSamples slice(const PcmSamples& samples, size_t from, size_t to) {
    return PcmSamples(samples.begin() + static_cast<std::ptrdiff_t>(from),
                      samples.begin() + static_cast<std::ptrdiff_t>(to));
}

// Adds the audio a frame at a time, as the capture hands it on, noting when each segment came.
std::vector<std::pair<size_t, PcmSamples>> addByFrames(SpeechSegmentBuffer& buffer, const PcmSamples& audio) {
    std::vector<std::pair<size_t, PcmSamples>> out;
    for (size_t at = 0; at < audio.size(); at += kFrame)
        for (PcmSamples& segment :
             buffer.add(std::span(audio).subspan(at, std::min<size_t>(kFrame, audio.size() - at))))
            out.emplace_back(at + kFrame, std::move(segment));
    return out;
}

TEST(SpeechSegmentBuffer, SevenSecondsOfSpeechAreOneSegmentAtItsEnd) {
    SpeechSegmentBuffer buffer;
    const PcmSamples speech = framesAt(std::vector<double>(7 * 50, 0.8));
    EXPECT_TRUE(addByFrames(buffer, speech).empty());
    const std::optional<PcmSamples> rest = buffer.flush();
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, speech);
    EXPECT_EQ(buffer.buffered(), 0);
}

TEST(SpeechSegmentBuffer, FlushDropsARemainderUnderThreeTenthsOfASecond) {
    for (const auto& [samples, sent] : {std::pair{4640, false}, std::pair{4800, true}}) {
        SpeechSegmentBuffer buffer;
        buffer.add(constantSamples(1000, samples));
        EXPECT_EQ(buffer.flush().has_value(), sent) << samples;
        EXPECT_EQ(buffer.buffered(), 0);
        EXPECT_FALSE(buffer.flush());
    }
}

TEST(SpeechSegmentBuffer, AClearPauseIsCutInItsMiddleOnceEightSecondsAreBuffered) {
    // Loud audio with 60 ms of silence from 6.0 s: frames 50 to 52 after the 5 s mark.
    std::vector<double> amplitudes(10 * 50, 0.8);
    for (int f = 300; f < 303; ++f) amplitudes[f] = 0;
    const PcmSamples audio = framesAt(amplitudes);
    SpeechSegmentBuffer buffer;
    const auto segments = addByFrames(buffer, audio);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].first, 8u * kBufferSecond);
    const size_t cut = 5 * kBufferSecond + kFrame * 51 + kFrame / 2;
    EXPECT_EQ(segments[0].second, slice(audio, 0, cut));
    EXPECT_EQ(buffer.flush(), slice(audio, cut - 4800, audio.size()));
}

TEST(SpeechSegmentBuffer, ContinuousLoudAudioIsCutAtElevenSecondsAtItsQuietestFrame) {
    // No pause, only a shallow dip (never under a fifth of the median) centred on 9.1 s.
    std::vector<double> amplitudes(12 * 50, 1.0);
    for (int k = 0; k <= 10; ++k) amplitudes[450 + k] = 1.0 - 0.4 * (1.0 - std::abs(k - 5) / 5.0);
    const PcmSamples audio = framesAt(amplitudes);
    SpeechSegmentBuffer buffer;
    const auto segments = addByFrames(buffer, audio);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].first, 11u * kBufferSecond);
    const size_t cut = 5 * kBufferSecond + kFrame * 205 + kFrame / 2;
    EXPECT_EQ(segments[0].second, slice(audio, 0, cut));
    // The next segment begins 0.3 s before the cut.
    EXPECT_EQ(buffer.flush(), slice(audio, cut - 4800, audio.size()));
}

TEST(SpeechSegmentBuffer, TwentySecondsInOneAddGiveOrderedOverlappingSegments) {
    // Loud audio whose level wanders, so the cuts fall at different places.
    std::vector<double> amplitudes(20 * 50);
    for (size_t f = 0; f < amplitudes.size(); ++f) amplitudes[f] = 0.6 + 0.3 * std::sin(f * 0.37) * std::cos(f * 0.011);
    const PcmSamples audio = framesAt(amplitudes);
    SpeechSegmentBuffer buffer;
    std::vector<PcmSamples> segments = buffer.add(audio);
    if (std::optional<PcmSamples> rest = buffer.flush()) segments.push_back(std::move(*rest));
    ASSERT_GE(segments.size(), 2u);
    size_t start = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_LE(segments[i].size(), 11u * kBufferSecond) << i;
        ASSERT_EQ(segments[i], slice(audio, start, start + segments[i].size())) << i;
        start += segments[i].size() - 4800;
    }
    EXPECT_EQ(start + 4800, audio.size());
}

// Real speech: three long verses spoken by espeak-ng, through the capture, as the recogniser
// buffers it (a flush at each end of speech).
TEST(SpeechSegmentBuffer, SpokenVersesAreCutIntoSegmentsOfAtMostElevenSeconds) {
    QStringList words;
    for (const ExpectedWord& word : testing::tasmeeWords(VerseRange{2, 3, 2, 5})) words << word.text;
    QTemporaryDir dir;
    const QString wav = testing::spokenWav(words.join(' '), dir.path());
    ASSERT_FALSE(wav.isEmpty());
    const QByteArray pcm = readPcm16MonoWav(wav) + QByteArray(2 * kBufferSecond, '\0');

    ManualClock clock(QDateTime(QDate(2026, 12, 17), QTime(20, 0), Qt::UTC));
    TasmeeAudioCapture capture(std::make_unique<WavFileRecorder>(pcm, WavFileRecorder::Options{}, clock), clock);
    SpeechSegmentBuffer buffer;
    std::vector<PcmSamples> segments;
    size_t speech = 0;
    TasmeeCaptureCallbacks callbacks;
    callbacks.onSpeech = [&](const PcmSamples& chunk) {
        speech += chunk.size();
        for (PcmSamples& segment : buffer.add(chunk)) segments.push_back(std::move(segment));
    };
    callbacks.onSpeechEnd = [&] {
        if (std::optional<PcmSamples> rest = buffer.flush()) segments.push_back(std::move(*rest));
    };
    testing::awaitFuture(capture.start(std::move(callbacks)));
    clock.advance(3600 * 1000);

    ASSERT_GE(segments.size(), 2u) << "speech samples: " << speech;
    size_t total = 0;
    for (const PcmSamples& segment : segments) {
        EXPECT_LE(segment.size(), 11u * kBufferSecond);
        EXPECT_GE(segment.size(), 4800u);
        total += segment.size();
    }
    // Overlaps repeat a little audio; a dropped tail under 0.3 s is all that may be missing.
    EXPECT_GE(total + 4800, speech);
}

TEST(SpeechSegmentBuffer, ClearDropsEverything) {
    SpeechSegmentBuffer buffer;
    buffer.add(constantSamples(1000, 2 * kBufferSecond));
    buffer.clear();
    EXPECT_FALSE(buffer.flush());
}

}  // namespace
}  // namespace norvex
