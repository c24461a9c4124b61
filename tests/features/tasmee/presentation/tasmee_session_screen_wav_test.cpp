// A whole session on the screen through the real chain: a WAV of tone bursts for the generated
// tiny model, the capture, the sherpa recogniser and the engine, in both layouts; the result is
// stored and summarised.

#include "features/tasmee/presentation/session/tasmee_session_screen.h"

#include "core/async/future_utils.h"
#include "features/hifz/data/recitation_store.h"
#include "features/tasmee/audio/tasmee_audio_capture.h"
#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/presentation/summary_sheet.h"
#include "features/tasmee/presentation/tasmee_session_screen_support.h"
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"
#include "features/tasmee/services/tasmee_settings.h"
#include "features/tasmee/tasmee_test_verses.h"
#include "features/tasmee/tiny_ctc_model.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/await_future.h"

using namespace Qt::StringLiterals;

namespace norvex {
namespace {

using testing::spinUntil;

TEST(TasmeeSessionScreenWav, AWavSessionIsStoredWithItsSlipsAndSummarised) {
    // Holds the model and the recording for both widths, so it has to live outside the loop.
    QTemporaryDir modelDir;
    QStringList texts;
    // The vocabulary is taken from all of 1:1–7, wider than the recited 1:2–4, so that the model
    // can also recognise a word from outside the range.
    for (const ExpectedWord& w : testing::tasmeeWords(VerseRange{1, 1, 1, 7})) texts << w.text;
    const QStringList vocabulary = testing::distinctWords(texts);
    const std::optional<InstalledModel> model = testing::makeTinyCtcModel(modelDir.path(), vocabulary);
    ASSERT_TRUE(model);
    const QList<ExpectedWord> words = testing::tasmeeWords(VerseRange{1, 2, 1, 4});
    QStringList said;
    for (const ExpectedWord& w : words) said << w.text;
    said[2] = vocabulary.back();  // a word of 1:7, not of this range: the third word is wrong
    const QString wav = modelDir.filePath(u"said.wav"_s);
    ASSERT_TRUE(testing::writeToneWav(wav, vocabulary, said + QStringList{u"|"_s}));

    for (const int width : {1280, 900}) {
        // The model and the path are captured by value because these makers run later, when the
        // session asks for its parts.
        const TasmeeServicesMaker services = [model, wav](ProviderContainer&) {
            TasmeeSessionServices s;
            s.installedModel = [model] { return readyFuture(model); };
            // Every call opens the file anew, so the second width hears the recording from its
            // start.
            s.createCapture = [wav]() -> std::unique_ptr<TasmeeCapture> {
                return std::make_unique<BackendCapture>(std::make_unique<TasmeeAudioCapture>(
                    WavFileRecorder::fromFile(wav, {.chunkBytes = 640, .intervalMs = 0})));
            };
            s.createRecognizer = [](const InstalledModel& m) -> std::unique_ptr<RecitationRecognizer> {
                return SherpaOfflineRecognizer::forModel(m);
            };
            return s;
        };
        // Supplying services replaces the scripted parts, so `recite` and `drainOut` have no
        // effect on this session.
        testing::SessionScreenHarness h({.width = width, .services = services});
        h.open(VerseRange{1, 2, 1, 4});
        ASSERT_EQ(h.session().phase(), TasmeePhase::ready);
        EXPECT_EQ(h.screen->sidePanel() != nullptr, width >= 1000);
        h.screen->mainAction();
        // No end action is sent: the session has to reach the finished phase by itself. The real
        // recogniser runs here, hence the long limit, and a timeout prints the phase it stopped
        // in.
        ASSERT_TRUE(spinUntil([&] { return h.session().phase() == TasmeePhase::finished; }, 60000))
            << toName(h.session().phase()).toStdString();
        ASSERT_TRUE(spinUntil([&] { return h.sheetOf<SummarySheet>() != nullptr; }, 20000));

        const auto sessions = testing::awaitFuture(recitationSessions(*h.user));
        ASSERT_EQ(sessions.size(), 1);
        EXPECT_EQ(sessions[0].sensitivity, std::optional<QString>(u"medium"_s));
        const auto slips = testing::awaitFuture(recitationWordRows(*h.user, sessions[0].uuid));
        // Words recited correctly leave no row, so the single replaced word gives exactly one.
        ASSERT_EQ(slips.size(), 1);
        EXPECT_EQ(slips[0].kind, u"wrong"_s);
        // The slip is stored under the word that was expected, at index 2 of the range, not under
        // the one that was said.
        EXPECT_EQ(slips[0].word, words[2].wordNumber);
        EXPECT_TRUE(h.prefs->getString(tasmee_keys::last).has_value());

        SummarySheet* summary = h.sheetOf<SummarySheet>();
        QStringList shown;
        for (const QLabel* l : summary->findChildren<QLabel*>()) shown << l->text();
        // The separator keeps the texts of neighbouring labels from running together into a false
        // match.
        const QString all = shown.join(u'|');
        EXPECT_TRUE(all.contains(u"Result saved"_s)) << all.toStdString();
        EXPECT_TRUE(all.contains(u"Mistake 1"_s)) << all.toStdString();
        // The replaced word counts as one mistake and must not be counted as a skipped word as
        // well.
        EXPECT_TRUE(all.contains(u"Skipped 0"_s)) << all.toStdString();
    }
}

}  // namespace
}  // namespace norvex
