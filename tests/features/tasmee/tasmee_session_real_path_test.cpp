// A whole session through the real chain: tone-burst WAVs of a generated tiny model through
// WavFileRecorder, the capture, the sherpa recogniser in its worker, the joiner and the engine.

#include "core/async/future_utils.h"
#include "features/tasmee/audio/tasmee_audio_capture.h"
#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"
#include "features/tasmee/services/tasmee_session_controller.h"
#include "features/tasmee/tasmee_test_verses.h"
#include "features/tasmee/tiny_ctc_model.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/await_future.h"

namespace norvex {
namespace {

using testing::spinUntil;

// The recited range is 1:2 to 1:4, but the vocabulary comes from 1:1 to 1:7, so the model also
// knows words that the range does not hold. Both the model and the recording lie in dir, which has
// to stay until the session is done with them.
struct SessionRealPath : ::testing::Test {
    QTemporaryDir dir;
    QList<ExpectedWord> words = testing::tasmeeWords(VerseRange{1, 2, 1, 4});
    QStringList vocabulary;
    std::optional<InstalledModel> model;

    void SetUp() override {
        QStringList texts;
        for (const ExpectedWord& w : testing::tasmeeWords(VerseRange{1, 1, 1, 7})) texts << w.text;
        // A word that occurs in more than one verse gets a single entry, at the place where it
        // first occurs.
        vocabulary = testing::distinctWords(texts);
        model = testing::makeTinyCtcModel(dir.path(), vocabulary);
        ASSERT_TRUE(model);
    }

    // Returns a controller that is neither loaded nor started: the test awaits loadModel() and
    // then start(). One of the services holds the fixture pointer, so the controller must not
    // outlive the fixture. The file name is fixed, so a second call in one test would overwrite
    // the first recording.
    std::unique_ptr<TasmeeSessionController> session(const QStringList& said) {
        const QString wav = dir.filePath(QStringLiteral("said.wav"));
        // A microphone goes on delivering silence after the last word: it ends the run of speech.
        EXPECT_TRUE(testing::writeToneWav(wav, vocabulary, said + QStringList{QStringLiteral("|")}));
        TasmeeSessionServices services;
        services.installedModel = [this] { return readyFuture(model); };
        services.createCapture = [wav]() -> std::unique_ptr<TasmeeCapture> {
            return std::make_unique<BackendCapture>(std::make_unique<TasmeeAudioCapture>(
                WavFileRecorder::fromFile(wav, {.chunkBytes = 640, .intervalMs = 0})));
        };
        services.createRecognizer = [](const InstalledModel& m) -> std::unique_ptr<RecitationRecognizer> {
            return SherpaOfflineRecognizer::forModel(m);
        };
        TasmeeSessionRequest request;
        request.range = VerseRange{1, 2, 1, 4};
        request.words = words;
        return std::make_unique<TasmeeSessionController>(services, request, TasmeeSessionOptions{});
    }
};

TEST_F(SessionRealPath, ATonedRecitationSettlesEveryWordCorrectAndFinishesByItself) {
    QStringList said;
    for (const ExpectedWord& w : words) said << w.text;
    auto s = session(said);
    testing::awaitFuture(s->loadModel());
    testing::awaitFuture(s->start(), 60000);
    ASSERT_EQ(s->phase(), TasmeePhase::listening) << s->errorText().value_or(QString()).toStdString();
    // No stop is requested here, so the end of the recitation alone has to bring the session to
    // finished.
    ASSERT_TRUE(spinUntil([&] { return s->phase() == TasmeePhase::finished; }, 20000))
        << toName(s->phase()).toStdString() << " " << s->progress() << " "
        << s->errorText().value_or(QString()).toStdString();
    for (const ExpectedWord& w : words) EXPECT_EQ(s->engine().statusOf(w.index), WordStatus::correct) << w.index;
    EXPECT_EQ(s->report().accuracy(), 1.0);
    // The release is awaited separately, since reaching finished does not by itself show that it
    // is complete.
    EXPECT_TRUE(spinUntil([&] { return s->released().isFinished(); }, 10000));
}

TEST_F(SessionRealPath, ABurstOfAnotherWordSettlesWrongWithTheHeardText) {
    QStringList said;
    for (const ExpectedWord& w : words) said << w.text;
    const QString other = vocabulary.back();  // a word of 1:7, not of this range
    // Word indexes count from 0 within the range, so said[2] is what the session hears in place of
    // the expected word with index 2, the third word of 1:2.
    said[2] = other;
    auto s = session(said);
    QList<WordSettled> settled;
    // Connected before the session starts, so that no settled word is missed.
    QObject::connect(s.get(), &TasmeeSessionController::wordSettled, [&](const WordSettled& w) { settled << w; });
    testing::awaitFuture(s->loadModel());
    testing::awaitFuture(s->start(), 60000);
    ASSERT_TRUE(spinUntil([&] { return s->phase() == TasmeePhase::finished; }, 60000));
    EXPECT_EQ(s->engine().statusOf(2), WordStatus::wrong);
    const auto third =
        std::find_if(settled.cbegin(), settled.cend(), [](const WordSettled& w) { return w.index == 2; });
    // An ASSERT, because the next line dereferences the iterator and must not run when word 2
    // never settled.
    ASSERT_NE(third, settled.cend());
    EXPECT_EQ(third->heard, other);
}

}  // namespace
}  // namespace norvex
