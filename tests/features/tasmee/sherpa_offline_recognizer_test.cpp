/*
 * Drives SherpaOfflineRecognizer with a scripted transcriber in place of the speech library, so
 * that order, failures and shutdown can be checked without a real model. Audio goes in through
 * acceptAudio(), endOfSpeech() closes a segment, the worker calls transcribe(), and the answer
 * comes back through StabilisedWords into a Listener. The test and the worker share one Script:
 * the test fills it before start() and reads the recorded sizes afterwards, while two semaphores
 * hold a decode at a known point. The last tests work with manifests instead of audio: a checksum
 * failure, and the choice of model files by engine.
 */
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"

#include "features/tasmee/audio/tasmee_errors.h"
#include "features/tasmee/recognizer/transcript_stabilizer.h"
#include "features/tasmee/tasmee_audio_fixtures.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <QCryptographicHash>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/await_future.h"
#include "support/test_files.h"

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::constantSamples;
using testing::spinUntil;

// A number of samples: one second at 16 kHz. A fifth of it is 3200 samples, or 0.2 s.
constexpr int kSherpaOfflineRecognizerSecond = 16000;

// A transcriber driven by the test: it answers each segment with the next scripted reply (a text,
// or a failure when the reply starts with "!"), after waiting on `gate` when one is given.
struct Script {
    // Taken in call order. A call beyond the end of the list gets an empty string, because
    // QStringList::value() does not fail on a bad index.
    QStringList replies;
    std::vector<size_t> segmentSizes;  // written on the worker, read after it answered
    // Null lets decodes run straight through. A semaphore without permits stops the worker inside
    // transcribe() until the test releases it.
    std::shared_ptr<QSemaphore> gate;
    // Gains one permit as a transcribe() call begins, before the gate, so a test can wait until a
    // decode is really under way.
    std::shared_ptr<QSemaphore> entered = std::make_shared<QSemaphore>();
    // When set, the loader throws this text and no transcriber is created.
    QString loadFailure;
};

class ScriptedTranscriber final : public SpeechTranscriber {
public:
    explicit ScriptedTranscriber(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    QString transcribe(std::span<const float> samples) override {
        // The order matters: announce the call first, then block. The other way round, a test
        // waiting on `entered` before it opens the gate would never get on.
        script_->entered->release();
        if (script_->gate) script_->gate->acquire();
        script_->segmentSizes.push_back(samples.size());
        // The size was just pushed, so the list length is the call number: the second call sees
        // length 2 and takes reply 1.
        const QString reply = script_->replies.value(static_cast<qsizetype>(script_->segmentSizes.size()) - 1);
        if (reply.startsWith('!')) throw NorvexError(reply.mid(1));
        return reply;
    }

private:
    std::shared_ptr<Script> script_;
};

// These paths are never opened, as the scripted loader ignores them. The tests using them also
// pass no installed model, so there are no checksums to compare.
SherpaModelFiles someFiles() {
    return {NemoCtcFiles{.tokens = "/nonexistent/tokens.txt", .model = "/nonexistent/model.int8.onnx"}};
}

// The loader and the transcriber both hold the shared pointer, so the script stays alive while a
// worker still uses it, even after the recogniser was disposed.
TranscriberLoader scriptedLoader(std::shared_ptr<Script> script) {
    return [script](const SherpaModelFiles&, int threads) -> std::unique_ptr<SpeechTranscriber> {
        EXPECT_EQ(threads, 2);
        if (!script->loadFailure.isEmpty()) throw NorvexError(script->loadFailure);
        return std::make_unique<ScriptedTranscriber>(script);
    };
}

// What reached the listeners of the event stream, through the word stream as the controller
// reads it.
struct Listener {
    QList<QStringList> words;
    QStringList errors;
    int closed = 0;
    explicit Listener(RecitationRecognizer& recognizer) : stream(recognizer) {
        QObject::connect(&stream, &StabilisedWords::words, [this](const QStringList& w) { words << w; });
        QObject::connect(&stream, &StabilisedWords::error, [this](const QString& e) { errors << e; });
        QObject::connect(&stream, &StabilisedWords::ended, [this] { ++closed; });
    }
    // Declared last, so it is built after the lists its handlers write to and destroyed before
    // them.
    StabilisedWords stream;
};

// Uses the written text of the words, not the normalised form, because the word stream passes on
// what the transcriber said without normalising it.
QStringList wordsOf(qint64 surah, qint64 ayah) {
    QStringList out;
    for (const ExpectedWord& word : testing::tasmeeWords(VerseRange{surah, ayah, surah, ayah})) out << word.text;
    return out;
}

// The error is thrown by acceptAudio() itself, not delivered through a future or the error signal.
TEST(SherpaOfflineRecognizer, AudioBeforeStartIsAStateError) {
    SherpaOfflineRecognizer recognizer(someFiles(), std::nullopt, scriptedLoader(std::make_shared<Script>()));
    try {
        recognizer.acceptAudio(constantSamples(100, kSherpaOfflineRecognizerSecond));
        FAIL() << "accepted";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "start() was not called");
    }
    recognizer.endOfSpeech();  // only empties the buffer
}

TEST(SherpaOfflineRecognizer, StartTwiceReturnsAtOnceTheSecondTime) {
    SherpaOfflineRecognizer recognizer(someFiles(), std::nullopt, scriptedLoader(std::make_shared<Script>()));
    awaitFuture(recognizer.start());
    EXPECT_TRUE(recognizer.started());
    // Checked without awaiting: the future must already be finished when start() returns.
    EXPECT_TRUE(recognizer.start().isFinished());
}

TEST(SherpaOfflineRecognizer, ALoadFailureFailsStartAndEndsTheRecognizer) {
    auto script = std::make_shared<Script>();
    script->loadFailure = "no such model";
    SherpaOfflineRecognizer recognizer(someFiles(), std::nullopt, scriptedLoader(script));
    Listener listener(recognizer);
    try {
        awaitFuture(recognizer.start());
        FAIL() << "started";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "Could not load the model: no such model");
    }
    // A failed load closes the event stream exactly once, so a listener is not left waiting for
    // words that cannot come.
    EXPECT_EQ(listener.closed, 1);
    EXPECT_FALSE(recognizer.started());
}

// Four segments meet four replies. The first and third give word lists, "!bad frames" gives one
// error, and the reply of spaces splits into no words and so gives no event: two lists and one
// error in all.
TEST(SherpaOfflineRecognizer, TranscriptsComeInOrderAndAFailureDoesNotStopLaterSegments) {
    const QStringList first = wordsOf(1, 2);
    const QStringList third = wordsOf(1, 3);
    auto script = std::make_shared<Script>();
    // The second segment fails, the fourth is silence.
    script->replies = {"  " + first.join("  ") + " ", "!bad frames", third.join(' '), "   "};
    SherpaOfflineRecognizer recognizer(someFiles(), std::nullopt, scriptedLoader(script));
    Listener listener(recognizer);
    awaitFuture(recognizer.start());
    for (int i = 0; i < 4; ++i) {
        recognizer.acceptAudio(constantSamples(2000, 2 * kSherpaOfflineRecognizerSecond));
        recognizer.endOfSpeech();
    }
    // Waits for the answers, and also makes it right to read segmentSizes below, since the worker
    // writes that vector without a lock.
    ASSERT_TRUE(spinUntil([&] { return recognizer.segmentsInFlight() == 0; }));
    EXPECT_EQ(listener.words, (QList<QStringList>{first, third}));
    EXPECT_EQ(listener.errors, QStringList{"Transcription failed: bad frames"});
    EXPECT_EQ(script->segmentSizes, std::vector<size_t>(4, 2 * kSherpaOfflineRecognizerSecond));
}

// The limit of 0.3 s is 4800 samples. The first run has 3200 and is not sent, the second has 32000
// and is.
TEST(SherpaOfflineRecognizer, EndOfSpeechSendsOnlyARemainderOfAtLeastThreeTenthsOfASecond) {
    auto script = std::make_shared<Script>();
    script->replies = {"x", "y"};
    SherpaOfflineRecognizer recognizer(someFiles(), std::nullopt, scriptedLoader(script));
    awaitFuture(recognizer.start());
    recognizer.acceptAudio(constantSamples(2000, kSherpaOfflineRecognizerSecond / 5));
    recognizer.endOfSpeech();
    EXPECT_EQ(recognizer.segmentsInFlight(), 0);
    recognizer.acceptAudio(constantSamples(2000, 2 * kSherpaOfflineRecognizerSecond));
    recognizer.endOfSpeech();
    EXPECT_EQ(recognizer.segmentsInFlight(), 1);
    ASSERT_TRUE(spinUntil([&] { return recognizer.segmentsInFlight() == 0; }));
    // Exactly 32000 and not 35200: the short remainder was dropped, not kept in front of the next
    // speech. The braces make a vector with one element, unlike the count and value in parentheses
    // used above.
    EXPECT_EQ(script->segmentSizes, std::vector<size_t>{2 * kSherpaOfflineRecognizerSecond});
}

TEST(SherpaOfflineRecognizer, DisposeDuringADecodeReturnsAtOnceAndDeliversNothing) {
    auto script = std::make_shared<Script>();
    script->replies = {wordsOf(1, 2).join(' '), wordsOf(1, 3).join(' ')};
    script->gate = std::make_shared<QSemaphore>();
    auto recognizer = std::make_unique<SherpaOfflineRecognizer>(someFiles(), std::nullopt, scriptedLoader(script));
    Listener listener(*recognizer);
    awaitFuture(recognizer->start());
    recognizer->acceptAudio(constantSamples(2000, kSherpaOfflineRecognizerSecond));
    recognizer->endOfSpeech();
    recognizer->acceptAudio(constantSamples(2000, kSherpaOfflineRecognizerSecond));
    recognizer->endOfSpeech();
    // Without this wait dispose() could come before the worker took the first segment, and the
    // test would not cover a running decode. The limit of ten seconds keeps a broken worker from
    // hanging the test.
    ASSERT_TRUE(script->entered->tryAcquire(1, 10000));  // the first decode is under way
    EXPECT_TRUE(recognizer->dispose().isFinished());
    EXPECT_EQ(listener.closed, 1);
    // One permit frees the running decode. The second is there for the queued segment: if it were
    // decoded after all, it would pass the gate and show up as a second size instead of blocking
    // unseen.
    script->gate->release(2);
    // The decode finishes on the worker, the queued segment is skipped, and nothing arrives.
    testing::spinFor(300);
    EXPECT_TRUE(listener.words.isEmpty());
    EXPECT_EQ(script->segmentSizes.size(), 1u);
}

// Program exit asks every worker to stop and waits a bounded time, also for one stuck in a decode.
TEST(SherpaOfflineRecognizer, ExitStopsWorkersWithoutWaitingForAStuckDecode) {
    auto script = std::make_shared<Script>();
    script->replies = {"late"};
    script->gate = std::make_shared<QSemaphore>();
    SherpaOfflineRecognizer recognizer(someFiles(), std::nullopt, scriptedLoader(script));
    awaitFuture(recognizer.start());
    recognizer.acceptAudio(constantSamples(2000, kSherpaOfflineRecognizerSecond));
    recognizer.endOfSpeech();
    ASSERT_TRUE(script->entered->tryAcquire(1, 10000));
    RecognizerWorker::waitForAll(50);  // returns although the decode is still under way
    // The gate must open before the test ends its wait: the worker sits in acquire() and cannot
    // notice the stop request until the decode returns.
    script->gate->release();
    // Asked to stop, the worker ends after the decode; the recogniser then sees no more answers.
    ASSERT_TRUE(spinUntil([&] { return recognizer.segmentsInFlight() == 0; }));
    // The worker has ended by now, yet the recogniser still takes audio without throwing.
    recognizer.acceptAudio(constantSamples(2000, kSherpaOfflineRecognizerSecond));
    recognizer.endOfSpeech();
    testing::spinFor(200);
    EXPECT_EQ(script->segmentSizes.size(), 1u);
}

TEST(SherpaOfflineRecognizer, ADamagedModelFileIsDeletedAndNothingLoads) {
    QTemporaryDir dir;
    const QString version = QDir(dir.path()).filePath(recitationModelId + "/9.9.9");
    InstalledModel model;
    model.directory = version;
    model.manifest.id = recitationModelId;
    model.manifest.version = "9.9.9";
    model.manifest.engine = kNemoCtcEngine;
    for (const char* name : {"model.int8.onnx", "tokens.txt"}) {
        const QByteArray bytes = testing::patternBytes(64, name[0]);
        testing::writeFileBytes(QDir(version).filePath(name), bytes);
        // The manifest gets the size and SHA-256 of the intact bytes, so the change made below no
        // longer agrees with it.
        model.manifest.files.append(ModelFileSpec{
            name, QUrl("https://models.invalid/" + QString(name)),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()), 64});
    }
    // One byte of the model changed, its size kept.
    QByteArray damaged = testing::readFileBytes(QDir(version).filePath("model.int8.onnx"));
    // XOR with a non-zero mask changes the byte whatever it was. The length stays 64, so a size
    // check alone would pass and only the hash can tell.
    damaged[10] = static_cast<char>(damaged[10] ^ 0x40);
    testing::writeFileBytes(QDir(version).filePath("model.int8.onnx"), damaged);

    auto script = std::make_shared<Script>();
    bool loaded = false;
    // Passing the installed model beside the paths is what turns the checksum comparison on. The
    // wrapped loader records whether loading was reached at all.
    auto recognizer = std::make_unique<SherpaOfflineRecognizer>(
        SherpaModelFiles::of(model), model, [&loaded, script](const SherpaModelFiles& f, int threads) {
            loaded = true;
            return scriptedLoader(script)(f, threads);
        });
    try {
        awaitFuture(recognizer->start());
        FAIL() << "started";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "Could not load the model: a model file is damaged (model.int8.onnx)");
    }
    EXPECT_FALSE(loaded);
    // Only the damaged file goes; the intact one beside it stays.
    EXPECT_FALSE(QFile::exists(QDir(version).filePath("model.int8.onnx")));
    EXPECT_TRUE(QFile::exists(QDir(version).filePath("tokens.txt")));
    EXPECT_FALSE(ModelStore::readInstalledNow(version));
}

TEST(SherpaModelFiles, TheEngineChoosesTheFiles) {
    InstalledModel model;
    model.directory = "/models/v1";
    model.manifest.id = recitationModelId;
    // All four files are listed at once, so the result can depend on the engine alone and not on
    // which files happen to exist. Sizes and hashes are fillers, as nothing is read from disk
    // here.
    for (const char* name : {"model.int8.onnx", "encoder.int8.onnx", "decoder.int8.onnx", "tokens.txt"})
        model.manifest.files.append(ModelFileSpec{name, QUrl("https://models.invalid/x"), QString(64, 'a'), 1});

    model.manifest.engine = kNemoCtcEngine;
    EXPECT_EQ(
        SherpaModelFiles::of(model),
        (SherpaModelFiles{NemoCtcFiles{.tokens = "/models/v1/tokens.txt", .model = "/models/v1/model.int8.onnx"}}));
    model.manifest.engine = kWhisperEngine;
    EXPECT_EQ(SherpaModelFiles::of(model), (SherpaModelFiles{WhisperFiles{.tokens = "/models/v1/tokens.txt",
                                                                          .encoder = "/models/v1/encoder.int8.onnx",
                                                                          .decoder = "/models/v1/decoder.int8.onnx",
                                                                          .language = "ar"}}));

    struct Case {
        QString engine;
        QString dropped;
        QString text;
    };
    const Case failures[] = {
        {"sherpa-onnx-paraformer", "", "No recogniser for sherpa-onnx-paraformer"},
        {kNemoCtcEngine, "tokens.txt", "The model nvidia-ar-fastconformer-ctc has no file tokens.txt"},
        {kWhisperEngine, "decoder.int8.onnx", "The model nvidia-ar-fastconformer-ctc has no file decoder.int8.onnx"},
    };
    for (const Case& c : failures) {
        // A fresh copy for each case, so a file removed for one is still there for the next.
        InstalledModel lacking = model;
        lacking.manifest.engine = c.engine;
        lacking.manifest.files.removeIf([&c](const ModelFileSpec& f) { return f.name == c.dropped; });
        try {
            // An unknown engine or a missing file is reported here, before start() and as another
            // error type than a failed load. The message names the first needed file that the
            // manifest lacks.
            SherpaOfflineRecognizer::forModel(lacking);
            ADD_FAILURE() << c.text.toStdString();
        } catch (const UnsupportedOperationError& error) {
            EXPECT_EQ(error.message(), c.text);
        }
    }
}

}  // namespace
}  // namespace norvex
