// The recitation audio path: 60 s of audio through framing, voice activity and spectrum (under
// 100 ms), one cut attempt on an 11 s segment buffer (under 2 ms), and decoding an 8 s segment
// with the generated tiny model (a figure only: the real model is far larger).
//
//   norvex_bench --benchmark_filter=TasmeeAudio

#include "core/async/clock.h"
#include "features/tasmee/audio/spectrum_analyzer.h"
#include "features/tasmee/audio/tasmee_audio_capture.h"
#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/recognizer/speech_segment_buffer.h"
#include "features/tasmee/recognizer/speech_transcriber.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace norvex {
namespace {

constexpr int kRate = kTasmeeSampleRate;

// Speech-like audio: tone bursts of changing pitch and loudness with short pauses.
PcmSamples speechLike(int seconds) {
    // The cast comes before the multiplication, so the sample count is computed in size_t rather
    // than int.
    PcmSamples out(static_cast<size_t>(seconds) * kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Each quarter second has 0.2 s at full level and 0.05 s at 2 percent, which makes four
        // bursts a second. At t = 1.22 the remainder is 0.22, so the sample falls in a pause.
        const double syllable = std::fmod(t, 0.25) < 0.2 ? 1.0 : 0.02;
        const double pitch = 180 + 60 * std::sin(t * 1.3);
        // The loudness factor runs from 0.2 to 1.0, so the peak is 9000 and the cast to qint16
        // cannot overflow.
        out[i] = static_cast<qint16>(9000 * syllable * std::sin(2 * std::numbers::pi * pitch * t) *
                                     (0.6 + 0.4 * std::sin(t)));
    }
    return out;
}

QByteArray bytesOf(const PcmSamples& samples) {
    // Two bytes a sample, written little-endian whatever the host's byte order.
    QByteArray bytes(static_cast<qsizetype>(samples.size()) * 2, '\0');
    for (size_t i = 0; i < samples.size(); ++i) qToLittleEndian<qint16>(samples[i], bytes.data() + 2 * i);
    return bytes;
}

void TasmeeAudioFrontEnd60s(benchmark::State& state) {
    const QByteArray bytes = bytesOf(speechLike(60));
    for (auto _ : state) {
        // Time moves only when advance is called, so a minute of audio takes only as long as its
        // processing. The clock is declared first because the recorder, the capture and the
        // spectrum all refer to it.
        ManualClock clock(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        // 640 bytes are 320 samples a chunk.
        auto recorder = std::make_unique<WavFileRecorder>(bytes, WavFileRecorder::Options{.chunkBytes = 640}, clock);
        TasmeeAudioCapture capture(std::move(recorder), clock);
        SpectrumAnalyzer spectrum([&clock] { return clock.now().toMSecsSinceEpoch(); });
        size_t speech = 0;
        int bands = 0;
        TasmeeCaptureCallbacks callbacks;
        // Adds one for each frame on which the analyser returned a value. Together with the speech
        // total this gives the work a visible result that the compiler has to keep.
        callbacks.onFrame = [&](const PcmSamples& frame) { bands += spectrum.add(frame).has_value(); };
        callbacks.onSpeech = [&](const PcmSamples& chunk) { speech += chunk.size(); };
        capture.start(std::move(callbacks));
        // One second more than the audio lasts, so that chunks due at the very end are delivered
        // too.
        clock.advance(61 * 1000);
        benchmark::DoNotOptimize(speech);
        benchmark::DoNotOptimize(bands);
    }
}
BENCHMARK(TasmeeAudioFrontEnd60s)->Unit(benchmark::kMillisecond);

void TasmeeAudioCutAttempt11s(benchmark::State& state) {
    // Continuous loud audio: no quiet point, so each attempt searches the whole window.
    const PcmSamples audio = speechLike(11);
    PcmSamples loud(audio.size());
    // A steady sine of about 57 samples a cycle (2π / 0.11) with a constant peak of 9000, so no
    // stretch is quieter than the rest.
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = static_cast<qint16>(9000 * std::sin(i * 0.11));
    for (auto _ : state) {
        state.PauseTiming();
        // The timed add changes the buffer, so each iteration starts from a new one, filled with
        // the timer paused up to the last 320 samples.
        SpeechSegmentBuffer buffer;
        buffer.add(std::span(loud).first(loud.size() - 320));
        state.ResumeTiming();
        // These 320 samples bring the buffer to the full 11 s, and only this call is timed.
        benchmark::DoNotOptimize(buffer.add(std::span(loud).last(320)));
    }
}
BENCHMARK(TasmeeAudioCutAttempt11s)->Unit(benchmark::kMicrosecond);

void TasmeeAudioDecode8sTinyModel(benchmark::State& state) {
    QTemporaryDir dir;
    const QString model = dir.filePath("tiny");
    const QString wav = dir.filePath("said.wav");
    QStringList said;
    // Says w0 to w4 three times over, fifteen words, all from the vocabulary passed to the
    // generator below.
    for (int i = 0; i < 15; ++i) said << QStringLiteral("w%1").arg(i % 5);
    QProcess generator;
    generator.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(NORVEX_SOURCE_DIR "/tests/fixtures/tasmee/make_tiny_ctc.py"), "--out", model,
                     "--words", "w0 w1 w2 w3 w4", "--wav", wav, "--say", said.join(' ')});
    // waitForFinished also returns false when the program could not start or is still running
    // after 60 s. SkipWithError does not leave the function, so the return is needed.
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0) {
        state.SkipWithError("make_tiny_ctc.py failed (python3-onnx)");
        return;
    }
    const PcmSamples samples = [&] {
        const QByteArray pcm = readPcm16MonoWav(wav);
        PcmSamples s(static_cast<size_t>(pcm.size() / 2));
        // Reads the samples byte by byte as little-endian, the reverse of bytesOf.
        for (size_t i = 0; i < s.size(); ++i) s[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
        // Cuts the recording to at most 8 s. A shorter one keeps its length, because resizing to
        // the full 8 s would pad it with silence.
        s.resize(std::min<size_t>(s.size(), 8 * kRate));
        return s;
    }();
    // The transcriber takes floats, so the conversion is done once here, outside the timing.
    std::vector<float> reals(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) reals[i] = static_cast<float>(sampleValue(samples[i]));
    std::unique_ptr<SpeechTranscriber> transcriber;
    // A model that fails to load skips this benchmark with its message instead of ending the whole
    // run.
    try {
        transcriber = loadSherpaTranscriber({NemoCtcFiles{.tokens = QDir(model).filePath("tokens.txt"),
                                                          .model = QDir(model).filePath("model.int8.onnx")}},
                                            2);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(transcriber->transcribe(reals));
}
BENCHMARK(TasmeeAudioDecode8sTinyModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
