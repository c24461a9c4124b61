/*
 * Drives the capture with a recorder that plays prepared bytes on a manual clock, and checks what
 * reaches the callbacks. Bytes arrive in deliveries of a chosen size, the capture joins them into
 * whole frames, reports frames and levels, and passes the frames through speech detection to
 * onSpeech and onSpeechEnd. Nothing is delivered until a test advances the clock, so a test can
 * stop, dispose or start again at an exact point of the recording. Start and stop return futures,
 * which also carry the reason for a refused start.
 */
#include "features/tasmee/audio/tasmee_audio_capture.h"

#include "core/async/clock.h"
#include "features/tasmee/audio/tasmee_errors.h"
#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/tasmee_audio_fixtures.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/await_future.h"

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::concat;
using testing::constantSamples;
using testing::pcmBytes;

constexpr qint16 kCaptureLoud = 16000;

// What the callbacks of one capture saw.
struct TasmeeAudioCaptureHeard {
    std::vector<PcmSamples> frames;
    std::vector<double> levels;
    std::vector<PcmSamples> speech;
    int speechEnds = 0;
    QStringList errors;
    // Each speech chunk in order, then "end" for each end of speech.
    QStringList events;

    // The lambdas hold `this`, so the object must stay alive and at the same address for as long
    // as the capture may call them.
    TasmeeCaptureCallbacks callbacks() {
        TasmeeCaptureCallbacks c;
        c.onFrame = [this](const PcmSamples& frame) { frames.push_back(frame); };
        c.onLevel = [this](double level) { levels.push_back(level); };
        c.onSpeech = [this](const PcmSamples& chunk) {
            speech.push_back(chunk);
            events << "speech";
        };
        c.onSpeechEnd = [this] {
            ++speechEnds;
            events << "end";
        };
        // The error comes as an exception_ptr, so it has to be rethrown to read its message. Only
        // NorvexError is caught; another type would leave the callback and show up as a failing
        // test.
        c.onError = [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const NorvexError& e) {
                errors << e.message();
            }
        };
        return c;
    }
    PcmSamples allFrames() const {
        PcmSamples out;
        for (const PcmSamples& frame : frames) out.insert(out.end(), frame.begin(), frame.end());
        return out;
    }
};

// The clock is declared first because the recorder and the capture are built with it; members are
// destroyed in reverse order, so it also outlives them. `recorder` is a plain pointer for looking
// at the recorder, which the capture owns.
struct CaptureRig {
    ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(20, 0), Qt::UTC)};
    WavFileRecorder* recorder = nullptr;
    std::unique_ptr<TasmeeAudioCapture> capture;

    CaptureRig(const PcmSamples& samples, WavFileRecorder::Options options = {}) {
        auto owned = std::make_unique<WavFileRecorder>(pcmBytes(samples), options, clock);
        // The pointer must be taken before the move below, which leaves `owned` empty.
        recorder = owned.get();
        capture = std::make_unique<TasmeeAudioCapture>(std::move(owned), clock);
    }
    // Takes the bytes as they are, for a test that wants to check their layout itself before they
    // are played.
    CaptureRig(const QByteArray& bytes, WavFileRecorder::Options options) {
        auto owned = std::make_unique<WavFileRecorder>(bytes, options, clock);
        recorder = owned.get();
        capture = std::make_unique<TasmeeAudioCapture>(std::move(owned), clock);
    }
    // Plays the whole recording.
    void play() { clock.advance(3600 * 1000); }
};

TEST(TasmeeAudioCapture, OddDeliveriesPairTheirLastByteWithTheNext) {
    // 0x00 0x80 is −32768 and 0xFF 0x7F is 32767, then a ramp of samples; bytes come in threes.
    PcmSamples samples{-32768, 32767};
    // With the two extremes this makes exactly two frames, 640 samples, so no remainder is dropped
    // at the end and the whole input can be compared. The cast wraps past the top of the range: i
    // = 543 gives 32671 and i = 544 gives 32768, stored as −32768.
    for (int i = 0; i < 2 * kTasmeeFrameSamples - 2; ++i) samples.push_back(static_cast<qint16>(i * 97 - 20000));
    QByteArray bytes = pcmBytes(samples);
    ASSERT_EQ(bytes.left(4), QByteArray::fromHex("0080ff7f"));
    // One byte splits every sample, three bytes split every second one, and 641 is a whole frame
    // plus half a sample, so the spare byte has to be kept across a frame's end too.
    for (const qsizetype chunk : {qsizetype(1), qsizetype(3), qsizetype(641)}) {
        CaptureRig rig(bytes, {.chunkBytes = chunk});
        TasmeeAudioCaptureHeard heard;
        awaitFuture(rig.capture->start(heard.callbacks()));
        rig.play();
        EXPECT_EQ(heard.allFrames(), samples) << chunk;
    }
}

TEST(TasmeeAudioCapture, FewerThanAFrameOfSamplesGivesNoCallback) {
    // 319 samples are one short of a frame. The remainder is neither padded nor handed on when the
    // recording ends.
    CaptureRig rig(constantSamples(kCaptureLoud, kTasmeeFrameSamples - 1));
    TasmeeAudioCaptureHeard heard;
    awaitFuture(rig.capture->start(heard.callbacks()));
    rig.play();
    EXPECT_TRUE(heard.frames.empty());
    EXPECT_TRUE(heard.levels.empty());
    EXPECT_TRUE(heard.events.isEmpty());
}

TEST(TasmeeAudioCapture, TheFirstFrameReportsItsLevelAndThenEvery80Ms) {
    // One frame per delivery, 20 ms apart: levels at frames 1, 5 and 9.
    PcmSamples samples;
    // The frames hold 100, 200 up to 900, so a level tells which frame it came from: 500 / 32768
    // can only be frame 5. 80 ms is four frames, hence 1, 5 and 9.
    for (int i = 1; i <= 9; ++i) samples = concat({samples, constantSamples(static_cast<qint16>(i * 100))});
    CaptureRig rig(samples, {.chunkBytes = 640});
    TasmeeAudioCaptureHeard heard;
    awaitFuture(rig.capture->start(heard.callbacks()));
    rig.clock.advance(20);
    ASSERT_EQ(heard.levels.size(), 1u);
    rig.clock.advance(20);
    EXPECT_EQ(heard.levels.size(), 1u);
    rig.play();
    ASSERT_EQ(heard.levels.size(), 3u);
    EXPECT_DOUBLE_EQ(heard.levels[1], 500 / 32768.0);
    EXPECT_DOUBLE_EQ(heard.levels[2], 900 / 32768.0);
}

TEST(TasmeeAudioCapture, SpeechIsHandedOnWithItsPreRollAndItsEnd) {
    const PcmSamples samples =
        concat({constantSamples(0, 30 * kTasmeeFrameSamples), constantSamples(kCaptureLoud, 10 * kTasmeeFrameSamples),
                constantSamples(0, 20 * kTasmeeFrameSamples)});
    // 999 bytes is neither a whole number of samples nor of frames, so the counts below must not
    // depend on how the audio was delivered.
    CaptureRig rig(samples, {.chunkBytes = 999});
    TasmeeAudioCaptureHeard heard;
    awaitFuture(rig.capture->start(heard.callbacks()));
    rig.play();
    // 15 frames of pre-roll, 9 more loud frames, 15 quiet frames up to the end, then the end.
    EXPECT_EQ(heard.speech.size(), 15u + 9u + 15u);
    // Speech ends at the 15th of the 20 quiet frames; the last five reach onFrame but add no chunk
    // and no second end.
    ASSERT_EQ(heard.speechEnds, 1);
    EXPECT_EQ(heard.events.last(), "end");
    // Each pre-roll frame is a chunk of its own, oldest first: 0 to 13 are quiet and 14 is the
    // loud frame that started the speech.
    EXPECT_EQ(heard.speech[14], constantSamples(kCaptureLoud));
    EXPECT_EQ(heard.frames.size(), 60u);
}

TEST(TasmeeAudioCapture, StopClosesARunOfSpeechOnceAndNothingWhenQuiet) {
    struct Case {
        const char* name;
        qint16 value;
        int ends;
    };
    for (const Case& c : {Case{"during speech", kCaptureLoud, 1}, Case{"when quiet", 0, 0}}) {
        CaptureRig rig(constantSamples(c.value, 100 * kTasmeeFrameSamples), {.chunkBytes = 640});
        TasmeeAudioCaptureHeard heard;
        awaitFuture(rig.capture->start(heard.callbacks()));
        // About ten of the 100 frames have played by now, so the stop falls in the middle of the
        // recording and, in the loud case, in the middle of speech.
        rig.clock.advance(200);
        awaitFuture(rig.capture->stop());
        EXPECT_FALSE(rig.capture->running());
        // A second stop must be harmless: it may not close the same run of speech again.
        awaitFuture(rig.capture->stop());
        EXPECT_EQ(heard.speechEnds, c.ends) << c.name;
        // Counted before the clock runs on, to show that the rest of the recording no longer
        // arrives.
        const size_t frames = heard.frames.size();
        rig.play();
        EXPECT_EQ(heard.frames.size(), frames) << c.name << ": no frame after stop";
    }
}

TEST(TasmeeAudioCapture, StoppingFromACallbackHandsOnNoFurtherFrameOfTheDelivery) {
    // One delivery of five frames; the listener of the first frame stops the capture.
    CaptureRig rig(constantSamples(kCaptureLoud, 5 * kTasmeeFrameSamples), {.chunkBytes = 5 * 640});
    TasmeeAudioCaptureHeard heard;
    TasmeeCaptureCallbacks callbacks = heard.callbacks();
    // Replaces the recording lambda, so it has to store the frame itself. The stop must take
    // effect at once: the other four frames are already in the capture's hands, and a stop that
    // only silenced the recorder would still let them through.
    callbacks.onFrame = [&](const PcmSamples& frame) {
        heard.frames.push_back(frame);
        rig.capture->stop();
    };
    awaitFuture(rig.capture->start(callbacks));
    rig.play();
    EXPECT_EQ(heard.frames.size(), 1u);
    EXPECT_FALSE(rig.capture->running());
    // The stop came before the frame reached the detector: no speech after it.
    EXPECT_TRUE(heard.speech.empty());
    EXPECT_EQ(heard.speechEnds, 0);
}

TEST(TasmeeAudioCapture, StartWhileRunningKeepsTheFirstCallbacks) {
    CaptureRig rig(constantSamples(kCaptureLoud, 10 * kTasmeeFrameSamples));
    TasmeeAudioCaptureHeard first;
    TasmeeAudioCaptureHeard second;
    awaitFuture(rig.capture->start(first.callbacks()));
    // The second start completes without an error, but its callbacks are dropped; a caller can't
    // use it to change listeners.
    awaitFuture(rig.capture->start(second.callbacks()));
    rig.play();
    EXPECT_EQ(first.frames.size(), 10u);
    EXPECT_TRUE(second.frames.empty());
}

TEST(TasmeeAudioCapture, StartAsksForSixteenKilohertzMonoWithoutProcessing) {
    CaptureRig rig(constantSamples(0, 10));
    TasmeeAudioCaptureHeard heard;
    awaitFuture(rig.capture->start(heard.callbacks()));
    EXPECT_TRUE(rig.capture->running());
    // Must be an ASSERT, since the next line dereferences the value.
    ASSERT_TRUE(rig.recorder->lastConfig());
    const AudioRecordConfig& config = *rig.recorder->lastConfig();
    EXPECT_EQ(config.sampleRate, 16000);
    EXPECT_EQ(config.channels, 1);
    EXPECT_EQ(config.bitRate, 128000);
    EXPECT_FALSE(config.autoGain || config.echoCancel || config.noiseSuppress);
    EXPECT_TRUE(config.pauseOnInterruption);
}

TEST(TasmeeAudioCapture, RefusedStartsSayWhy) {
    struct Case {
        const char* name;
        WavFileRecorder::Options options;
        bool permission;
        QString text;
    };
    const Case cases[] = {
        {"microphone refused", {.permissionGranted = false}, true, "Microphone permission was not granted"},
        {"no 16-bit PCM", {.pcmSupported = false}, false, "16 kHz PCM capture is not supported"},
    };
    for (const Case& c : cases) {
        CaptureRig rig(constantSamples(kCaptureLoud, 10 * kTasmeeFrameSamples), c.options);
        TasmeeAudioCaptureHeard heard;
        // The refusal travels in the future, so it's awaitFuture below that throws. A start that
        // threw directly would escape the try and fail the test.
        QFuture<void> started = rig.capture->start(heard.callbacks());
        try {
            awaitFuture(started);
            ADD_FAILURE() << c.name << ": started";
        } catch (const MicrophonePermissionDenied& error) {
            // The flag ties each error type to its own case: the right text in the wrong exception
            // type still fails.
            EXPECT_TRUE(c.permission) << c.name;
            EXPECT_EQ(error.message(), c.text);
        } catch (const UnsupportedOperationError& error) {
            EXPECT_FALSE(c.permission) << c.name;
            EXPECT_EQ(error.message(), c.text);
        }
        EXPECT_FALSE(rig.capture->running()) << c.name;
        // No configuration was recorded, so the refusal came before the recorder was asked to
        // start.
        EXPECT_FALSE(rig.recorder->lastConfig()) << c.name << ": the recorder was started";
    }
}

TEST(TasmeeAudioCapture, AfterDisposeStartFailsAndTheRecorderIsReleased) {
    CaptureRig rig(constantSamples(kCaptureLoud, 10 * kTasmeeFrameSamples));
    TasmeeAudioCaptureHeard heard;
    awaitFuture(rig.capture->start(heard.callbacks()));
    // Two loud frames are enough to have speech running, so dispose has a run to close, as stop
    // does.
    rig.clock.advance(40);
    awaitFuture(rig.capture->dispose());
    EXPECT_EQ(heard.speechEnds, 1);
    // The recorder object is still there to be asked: dispose releases the device but doesn't
    // destroy the recorder.
    EXPECT_TRUE(rig.recorder->released());
    try {
        awaitFuture(rig.capture->start(heard.callbacks()));
        FAIL() << "started after dispose";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "Audio capture has been disposed");
    }
}

TEST(TasmeeAudioCapture, AStreamErrorStopsTheCaptureAndReachesOnError) {
    CaptureRig rig(constantSamples(kCaptureLoud, 20 * kTasmeeFrameSamples),
                   {.chunkBytes = 640, .failAfterBytes = 640 * 5});
    TasmeeAudioCaptureHeard heard;
    awaitFuture(rig.capture->start(heard.callbacks()));
    rig.play();
    EXPECT_EQ(heard.errors, QStringList{"Recording failed"});
    EXPECT_FALSE(rig.capture->running());
    EXPECT_EQ(heard.frames.size(), 5u);
    // Speech was running when the stream failed, yet no end is reported. A listener that holds
    // buffered speech learns of the break from onError alone.
    EXPECT_EQ(heard.speechEnds, 0);
    // A new start begins afresh.
    awaitFuture(rig.capture->start(heard.callbacks()));
    EXPECT_TRUE(rig.capture->running());
}

// Real speech: a fixture verse spoken by espeak-ng, delivered in odd chunks.
TEST(TasmeeAudioCapture, SpokenVerseIsHeardAsSpeechFramedExactly) {
    QTemporaryDir dir;
    const QString wav = testing::spokenWav(QString::fromUtf16(testing::tasmeeVerse(1, 2).displayText), dir.path());
    ASSERT_FALSE(wav.isEmpty());
    // A second of silence after the verse lets the run of speech end before the file does.
    const QByteArray pcm = readPcm16MonoWav(wav) + QByteArray(2 * 16000, '\0');
    ManualClock clock(QDateTime(QDate(2026, 12, 17), QTime(20, 0), Qt::UTC));
    auto recorder = std::make_unique<WavFileRecorder>(pcm, WavFileRecorder::Options{.chunkBytes = 777}, clock);
    TasmeeAudioCapture capture(std::move(recorder), clock);
    TasmeeAudioCaptureHeard heard;
    awaitFuture(capture.start(heard.callbacks()));
    clock.advance(3600 * 1000);
    const PcmSamples all = testing::samplesOf(pcm);
    const PcmSamples framed = heard.allFrames();
    // The integer division comes first and rounds down to whole frames: 1000 samples would give 3
    // × 320 = 960.
    ASSERT_EQ(framed.size(), all.size() / kTasmeeFrameSamples * kTasmeeFrameSamples);
    EXPECT_TRUE(std::equal(framed.begin(), framed.end(), all.begin()));
    ASSERT_FALSE(heard.speech.empty());
    EXPECT_GE(heard.speechEnds, 1);
    EXPECT_EQ(heard.events.last(), "end");
    size_t speechSamples = 0;
    for (const PcmSamples& chunk : heard.speech) speechSamples += chunk.size();
    // Most of the verse is speech, the silence espeak-ng adds around it is not.
    EXPECT_GT(speechSamples, all.size() / 2);
    EXPECT_LT(speechSamples, all.size());
}

}  // namespace
}  // namespace norvex
