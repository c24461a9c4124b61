/*
 * Checks that captured audio of various formats becomes 16 kHz mono 16-bit samples, and that the
 * backend gives every recorder its own capture. The converter tests build raw little-endian bytes,
 * feed them in one piece or in small deliveries, and compare the samples that come out. The
 * converter keeps state between deliveries, so each test input gets a new one. The backend test
 * plays samples through file recorders and counts the frames delivered.
 */
#include "features/tasmee/audio/pcm_converter.h"

#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "features/tasmee/tasmee_audio_fixtures.h"

#include <QtEndian>

#include <cmath>

#include <gtest/gtest.h>

#include "support/await_future.h"

namespace norvex {
namespace {

using testing::pcmBytes;
using testing::samplesOf;

// Interleaved stereo 16-bit bytes of two channels.
QByteArray stereo(const PcmSamples& left, const PcmSamples& right) {
    // Four bytes per frame: left at offset 0, right at offset 2. The length comes from `left`, so
    // `right` must hold at least as many samples.
    QByteArray out(static_cast<qsizetype>(left.size()) * 4, '\0');
    for (size_t i = 0; i < left.size(); ++i) {
        qToLittleEndian<qint16>(left[i], out.data() + 4 * i);
        qToLittleEndian<qint16>(right[i], out.data() + 4 * i + 2);
    }
    return out;
}

// Feeds the bytes in deliveries of `chunk` bytes.
QByteArray convertInChunks(PcmConverter& converter, const QByteArray& bytes, qsizetype chunk) {
    QByteArray out;
    // The last delivery may be shorter, because `mid` stops at the end of the bytes.
    for (qsizetype at = 0; at < bytes.size(); at += chunk) out += converter.convert(bytes.mid(at, chunk));
    return out;
}

TEST(PcmConverter, TheCaptureFormatPassesUnchanged) {
    PcmConverter converter(PcmSourceFormat{});
    EXPECT_TRUE(converter.passthrough());
    const QByteArray bytes = pcmBytes(testing::toneSamples(440, 0.5, 1000));
    EXPECT_EQ(converter.convert(bytes), bytes);
}

TEST(PcmConverter, StereoIsMixedDownAcrossOddDeliveries) {
    const PcmSamples left = testing::constantSamples(1000, 500);
    const PcmSamples right = testing::constantSamples(3000, 500);
    PcmConverter converter(PcmSourceFormat{.sampleRate = 16000, .channels = 2});
    // Seven bytes never end on a frame boundary until the fourth delivery (28 bytes), so the
    // converter has to carry partial frames over. The mix is the mean: (1000 + 3000) / 2 = 2000.
    EXPECT_EQ(samplesOf(convertInChunks(converter, stereo(left, right), 7)), testing::constantSamples(2000, 500));
}

TEST(PcmConverter, OtherRatesAreResampledToSixteenKilohertz) {
    struct Case {
        int rate;
        PcmSampleType type;
    };
    for (const Case& c :
         {Case{48000, PcmSampleType::float32}, Case{44100, PcmSampleType::int16}, Case{8000, PcmSampleType::int32}}) {
        // One second of a 300 Hz tone at the device's rate and sample type.
        QByteArray bytes;
        for (int i = 0; i < c.rate; ++i) {
            const double value = 0.5 * std::sin(2 * M_PI * 300.0 * i / c.rate);
            char sample[4];
            if (c.type == PcmSampleType::float32) qToLittleEndian<float>(static_cast<float>(value), sample);
            if (c.type == PcmSampleType::int16) qToLittleEndian<qint16>(static_cast<qint16>(value * 32767), sample);
            if (c.type == PcmSampleType::int32)
                qToLittleEndian<qint32>(static_cast<qint32>(value * 2147483647.0), sample);
            bytes.append(sample, c.type == PcmSampleType::int16 ? 2 : 4);
        }
        PcmConverter converter(PcmSourceFormat{.sampleRate = c.rate, .channels = 1, .type = c.type});
        // An odd chunk size cuts through samples of both two and four bytes.
        const PcmSamples out = samplesOf(convertInChunks(converter, bytes, 1001));
        // One second in gives about 16000 samples out, with room for two at the edges.
        EXPECT_NEAR(static_cast<double>(out.size()), 16000.0, 2.0) << c.rate;
        const PcmSamples expected = testing::toneSamples(300, 0.5, static_cast<int>(out.size()));
        double worst = 0;
        // The comparison is index by index, so a delayed output fails as well as a distorted one.
        // The limit of 0.02 is about 655 of 32768 steps.
        for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - expected[i]) / 32768.0);
        EXPECT_LT(worst, 0.02) << c.rate;
    }
}

TEST(TasmeeBackend, EachCaptureIsANewCaptureOnItsRecorder) {
    const TasmeeBackend backend;
    // Exactly three frames' worth, so the count below must stop at three.
    PcmSamples samples = testing::constantSamples(16000, 3 * kTasmeeFrameSamples);
    int frames = 0;
    TasmeeCaptureCallbacks callbacks;
    callbacks.onFrame = [&frames](const PcmSamples&) { ++frames; };
    std::unique_ptr<TasmeeCapture> first = backend.createCapture(
        std::make_unique<WavFileRecorder>(pcmBytes(samples), WavFileRecorder::Options{.intervalMs = 1}));
    std::unique_ptr<TasmeeCapture> second = backend.createCapture(
        std::make_unique<WavFileRecorder>(pcmBytes(samples), WavFileRecorder::Options{.intervalMs = 1}));
    // The cast to a reference throws if the backend returns another type. Both captures are alive
    // here, so different addresses mean different objects.
    EXPECT_NE(&dynamic_cast<BackendCapture&>(*first).capture(), &dynamic_cast<BackendCapture&>(*second).capture());
    testing::awaitFuture(first->start(callbacks));
    EXPECT_TRUE(testing::spinUntil([&frames] { return frames == 3; }));
    testing::awaitFuture(first->dispose());
    // This one was never started, and disposing it must still complete.
    testing::awaitFuture(second->dispose());
}

}  // namespace
}  // namespace norvex
