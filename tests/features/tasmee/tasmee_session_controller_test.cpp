// The recitation session controller over a scripted recogniser and capture and a manual clock.

#include "features/tasmee/services/tasmee_session_controller.h"

#include "features/tasmee/audio/tasmee_errors.h"
#include "features/tasmee/scripted_session.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <gtest/gtest.h>

#include "support/await_future.h"

using namespace Qt::StringLiterals;

namespace norvex {
namespace {

using testing::SessionRig;

// 1:2 to 1:5: four verses of 4, 2, 3 and 4 words.
TasmeeSessionRequest fatihaRequest(TasmeeMode mode, qint64 toAyah = 5) {
    TasmeeSessionRequest request;
    request.range = VerseRange{1, 2, 1, toAyah};
    // Words and range must cover the same verses. Indexes count from 0 at the first word of 1:2,
    // so index 2 is its third word, and the default request holds 4 + 2 + 3 + 4 = 13 words.
    request.words = testing::tasmeeWords(VerseRange{1, 2, 1, toAyah});
    request.mode = mode;
    return request;
}

// Joins the same reference words the request is built from, so speaking the result is a faultless
// recitation and accuracy 1.0 can be expected.
QString verseText(qint64 ayah) {
    QStringList out;
    for (const ExpectedWord& w : testing::tasmeeWords(VerseRange{1, ayah, 1, ayah})) out << w.text;
    return out.join(' ');
}

// The rig is declared before the session, so the session is destroyed first, while the clock and
// scripted parts it was made with still exist.
struct SessionControllerTest : ::testing::Test {
    SessionRig rig;
    std::unique_ptr<TasmeeSessionController> session;

    // Only builds the session. Loading and starting are separate steps so that a test can change
    // the rig in between, for instance to remove the model or hold back the recogniser.
    TasmeeSessionController& make(TasmeeMode mode, TasmeeSessionOptions options = {}, qint64 toAyah = 5) {
        session = rig.make(fatihaRequest(mode, toAyah), options);
        return *session;
    }
    void load() {
        (void)session->loadModel();
        SessionRig::settle();
    }
    void start() {
        (void)session->start();
        SessionRig::settle();
    }
    // Lets the wait for the last transcripts run out (no new event comes).
    void drainOut() {
        // Time moves in the controller's own steps, and settle() runs before each one so that code
        // woken by the last wait can set its next timer before the clock advances again.
        rig.clock.advance(TasmeeSessionController::kDrainFirstWaitMs);
        for (int i = 0; i < TasmeeSessionController::kDrainRounds; ++i) {
            SessionRig::settle();
            rig.clock.advance(TasmeeSessionController::kDrainRoundMs);
        }
        SessionRig::settle();
    }
    int shownWords() const {
        int n = 0;
        for (const ExpectedWord& w : session->request().words)
            if (session->engine().statusOf(w.index) != WordStatus::hidden) ++n;
        return n;
    }
};

TEST_F(SessionControllerTest, StartDoesNothingWithoutAModelOrOnceListeningOrClosing) {
    make(TasmeeMode::continuous);
    start();  // still loading
    EXPECT_EQ(session->phase(), TasmeePhase::loading);
    EXPECT_EQ(rig.log->recognizersMade, 0);

    rig.model.reset();
    load();
    EXPECT_EQ(session->phase(), TasmeePhase::needsModel);
    start();
    EXPECT_EQ(rig.log->recognizersMade, 0);

    // Installing a model leads straight to ready; loadModel() is not called a second time.
    session->modelInstalled(InstalledModel{});
    EXPECT_EQ(session->phase(), TasmeePhase::ready);
    start();
    ASSERT_EQ(session->phase(), TasmeePhase::listening);
    start();
    EXPECT_EQ(rig.log->recognizerStarts, 1);
    EXPECT_EQ(rig.log->captureStarts, 1);

    (void)session->finish();
    // finish() does not end the session at once: it stays in finishing until the wait for the last
    // transcripts has run out, and a start in that time must be ignored too.
    SessionRig::settle();
    ASSERT_EQ(session->phase(), TasmeePhase::finishing);
    start();
    EXPECT_EQ(rig.log->captureStarts, 1);
    drainOut();
    ASSERT_EQ(session->phase(), TasmeePhase::finished);
    start();
    EXPECT_EQ(rig.log->captureStarts, 1);
    // One recogniser and one capture served the whole session, and each was released exactly once.
    EXPECT_EQ(rig.log->recognizersMade, 1);
    EXPECT_EQ(rig.log->capturesDisposed, 1);
    EXPECT_EQ(rig.log->recognizersDisposed, 1);
}

TEST_F(SessionControllerTest, ASecondStartWhileTheFirstWaitsForTheRecogniserDoesNothing) {
    make(TasmeeMode::continuous);
    load();
    // The unfinished promise holds the recogniser's start open, so the second start() arrives
    // while the phase is still ready. The phase alone therefore cannot turn it away, yet only one
    // recogniser may be made and, once the gate opens, one capture started.
    rig.recognizerGate = std::make_shared<QPromise<void>>();
    auto gate = rig.recognizerGate;
    gate->start();
    start();
    start();
    EXPECT_EQ(rig.log->recognizersMade, 1);
    EXPECT_EQ(session->phase(), TasmeePhase::ready);
    gate->finish();
    SessionRig::settle();
    EXPECT_EQ(session->phase(), TasmeePhase::listening);
    EXPECT_EQ(rig.log->captureStarts, 1);
}

TEST_F(SessionControllerTest, ContinuousFinishesByItselfAndIgnoresWordsAfterwards) {
    make(TasmeeMode::continuous, {}, 3);
    load();
    start();
    rig.speak(verseText(2) + ' ' + verseText(3));
    // Nobody called finish(): reaching the last of the 4 + 2 words closes the session.
    EXPECT_EQ(session->phase(), TasmeePhase::finishing);
    // What the worker still answers while the session closes is not fed any more.
    rig.log->answerOnDispose = true;
    rig.segments.push_back(verseText(4));
    drainOut();
    ASSERT_EQ(session->phase(), TasmeePhase::finished);
    EXPECT_EQ(session->report().accuracy(), 1.0);
    EXPECT_EQ(shownWords(), 6);
    EXPECT_TRUE(rig.segments.empty());  // it was answered, and ignored
    EXPECT_EQ(rig.log->captureRunning, false);
}

// The joiner holds back a segment's last word unless it matches near the cursor; the end of a
// long segment lies beyond that window until the segment is fed.
TEST_F(SessionControllerTest, ALongLastSegmentStillFinishesByItself) {
    make(TasmeeMode::continuous);
    load();
    start();
    // All 13 words arrive as one segment.
    rig.speak(verseText(2) + ' ' + verseText(3) + ' ' + verseText(4) + ' ' + verseText(5));
    EXPECT_EQ(session->phase(), TasmeePhase::finishing);
    drainOut();
    EXPECT_EQ(session->phase(), TasmeePhase::finished);
    EXPECT_EQ(session->report().accuracy(), 1.0);
}

TEST_F(SessionControllerTest, VerseByVersePausesAfterEachVerseAndFinishesAfterTheLast) {
    make(TasmeeMode::verseByVerse, {}, 4);
    load();
    for (qint64 ayah = 2; ayah <= 4; ++ayah) {
        // The same start() both begins the session and resumes it after the pause that follows a
        // verse; the current word must then belong to the next verse.
        start();
        ASSERT_EQ(session->phase(), TasmeePhase::listening) << ayah;
        EXPECT_EQ(session->currentWord()->ayah, ayah);
        rig.speak(verseText(ayah));
        // The pause comes only after the last transcripts have been waited for, so each verse
        // needs its own drain.
        drainOut();
        if (ayah < 4) {
            EXPECT_EQ(session->phase(), TasmeePhase::paused) << ayah;
            ASSERT_TRUE(session->verseResult()) << ayah;
            EXPECT_EQ(session->verseResult()->ayah, ayah);
        }
    }
    EXPECT_EQ(session->phase(), TasmeePhase::finished);
    EXPECT_EQ(session->report().verses.size(), 3);
    EXPECT_EQ(session->report().accuracy(), 1.0);
}

TEST_F(SessionControllerTest, VerseByVerseNeverHintsAWordOfTheNextVerse) {
    make(TasmeeMode::verseByVerse);
    load();
    start();
    QList<qint64> hinted;
    // The candidate is read before hint(), which moves it on. The loop ends when no candidate is
    // left; if hints could reach 1:3, the list would grow past index 3.
    while (const std::optional<qint64> candidate = session->hintCandidate()) {
        hinted << *candidate;
        session->hint();
    }
    EXPECT_EQ(hinted, (QList<qint64>{0, 1, 2, 3}));  // the four words of 1:2
    // With no candidate left, a further hint changes nothing.
    session->hint();
    EXPECT_EQ(session->hinted().size(), 4);
}

TEST_F(SessionControllerTest, TwoHintsRevealTwoSuccessiveWordsAndCountAsProgress) {
    make(TasmeeMode::continuous);
    load();
    start();
    session->hint();
    session->hint();
    EXPECT_EQ(session->hinted(), (QSet<qint64>{0, 1}));
    // Progress is measured over all 13 words of the request, and hinted words count although
    // nothing was recited.
    EXPECT_DOUBLE_EQ(session->progress(), 2.0 / 13.0);
}

TEST_F(SessionControllerTest, ARefusedMicrophoneCanBeRetriedWithTheFirstRecogniser) {
    make(TasmeeMode::continuous);
    load();
    // One queued failure makes only the first capture start fail. The recogniser had already
    // started by then, so it is kept, and the retry neither makes nor starts another.
    rig.captureStartFailures.push_back(std::make_exception_ptr(MicrophonePermissionDenied()));
    start();
    EXPECT_EQ(session->phase(), TasmeePhase::micDenied);
    start();
    EXPECT_EQ(session->phase(), TasmeePhase::listening);
    EXPECT_EQ(rig.log->recognizersMade, 1);
    EXPECT_EQ(rig.log->recognizerStarts, 1);
}

TEST_F(SessionControllerTest, ARecogniserThatFailsToStartIsNotKept) {
    make(TasmeeMode::continuous);
    load();
    // One entry for each start: the first fails with this text, and the empty one lets the second
    // succeed. After the failure the phase is ready again, so a plain start() is the retry; it
    // uses a new recogniser, number 2, and clears the error text.
    rig.recognizerStartErrors = {"Could not load the model", ""};
    start();
    EXPECT_EQ(session->phase(), TasmeePhase::ready);
    EXPECT_EQ(session->errorText(), "Could not load the model");
    EXPECT_EQ(rig.log->recognizersDisposed, 1);
    start();
    EXPECT_EQ(session->phase(), TasmeePhase::listening);
    EXPECT_EQ(session->errorText(), std::nullopt);
    EXPECT_EQ(rig.log->lastStartedRecognizer, 2);
}

TEST_F(SessionControllerTest, DisposingDuringTheDrainEndsItAtItsNextRound) {
    make(TasmeeMode::continuous);
    load();
    start();
    (void)session->finish();
    SessionRig::settle();
    ASSERT_EQ(session->phase(), TasmeePhase::finishing);
    // dispose() releases the capture and recogniser without waiting for the drain. The drain is
    // still asleep on its timer; when it wakes, it must set no further timer and leave the phase
    // as it was.
    session->dispose();
    SessionRig::settle();
    EXPECT_EQ(rig.log->capturesDisposed, 1);
    EXPECT_EQ(rig.log->recognizersDisposed, 1);
    rig.clock.advance(TasmeeSessionController::kDrainFirstWaitMs);
    SessionRig::settle();
    EXPECT_EQ(rig.clock.activeTimerCount(), 0);
    EXPECT_EQ(session->phase(), TasmeePhase::finishing);
}

TEST_F(SessionControllerTest, ElapsedLeavesOutThePause) {
    make(TasmeeMode::continuous);
    load();
    start();
    rig.clock.advance(2000);
    (void)session->pause();
    SessionRig::settle();
    ASSERT_EQ(session->phase(), TasmeePhase::paused);
    rig.clock.advance(5000);
    start();
    rig.clock.advance(1000);
    // 2000 ms before the pause plus 1000 ms after it; the 5000 ms between them do not count.
    EXPECT_EQ(session->elapsed(), std::chrono::milliseconds(3000));
}

TEST_F(SessionControllerTest, ASecondVerseWithinTheToastReplacesItAndRestartsItsTime) {
    make(TasmeeMode::continuous, {.toastSeconds = 3});
    load();
    start();
    rig.speak(verseText(2));
    rig.speak(verseText(3));
    ASSERT_TRUE(session->verseResult());
    const qint64 first = session->verseResult()->ayah;
    rig.clock.advance(2000);
    rig.speak(verseText(4));
    ASSERT_TRUE(session->verseResult());
    EXPECT_GT(session->verseResult()->ayah, first);
    // This is 4000 ms after the earlier toast, which would have gone at 3000, but only 2000 ms
    // after its replacement. The next 1000 ms complete the new three seconds.
    rig.clock.advance(2000);
    EXPECT_TRUE(session->verseResult());
    rig.clock.advance(1000);
    EXPECT_FALSE(session->verseResult());
}

TEST_F(SessionControllerTest, AWrongWordVibratesOnlyWhenVibrationIsOn) {
    for (const bool vibration : {true, false}) {
        // Each pass has its own rig, so vibrations counted in the first cannot leak into the
        // second.
        SessionRig local;
        auto s = local.make(fatihaRequest(TasmeeMode::continuous), {.vibration = vibration});
        (void)s->loadModel();
        SessionRig::settle();
        (void)s->start();
        SessionRig::settle();
        // قالوا stands in place of the third word of 1:2, which is index 2, and the words after it
        // are recited correctly into 1:3.
        local.speak(u"ٱلۡحَمۡدُ لِلَّهِ قَالُوا ٱلۡعَٰلَمِينَ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ"_s);
        (void)s->finish();
        SessionRig::settle();
        local.clock.advance(5000);
        SessionRig::settle();
        EXPECT_EQ(s->engine().statusOf(2), WordStatus::wrong) << vibration;
        // Compares two booleans, so the pass without vibration also proves that none happened. The
        // exact count is left open.
        EXPECT_EQ(local.haptics->medium > 0, vibration) << vibration;
    }
}

// A start still waiting when the session closes ends without a change and leaves no
// microphone or recogniser open.
TEST_F(SessionControllerTest, AStartStillWaitingWhenTheSessionClosesOpensNothing) {
    for (const bool dispose : {false, true}) {
        SessionRig local;
        auto s = local.make(fatihaRequest(TasmeeMode::continuous));
        (void)s->loadModel();
        SessionRig::settle();
        local.recognizerGate = std::make_shared<QPromise<void>>();
        auto gate = local.recognizerGate;
        gate->start();
        (void)s->start();
        SessionRig::settle();
        if (dispose) {
            s->dispose();
        } else {
            (void)s->finish();
        }
        SessionRig::settle();
        // The gate opens only after the session has closed, so the waiting start resumes late and
        // has to notice that.
        gate->finish();
        SessionRig::settle();
        // dispose() leaves the phase at ready, while finish() reaches finished without any clock
        // advance, as nothing was being heard. Either way the recogniser already made is released
        // and no capture is created.
        EXPECT_EQ(s->phase(), dispose ? TasmeePhase::ready : TasmeePhase::finished) << dispose;
        EXPECT_EQ(local.log->capturesMade, 0) << dispose;
        EXPECT_EQ(local.log->recognizersDisposed, 1) << dispose;
    }
}

}  // namespace
}  // namespace norvex
