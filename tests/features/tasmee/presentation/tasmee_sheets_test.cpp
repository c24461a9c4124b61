// The summary, first-use and model sheets and the training card, in both languages.

#include "features/tasmee/presentation/first_use_sheet.h"
#include "features/tasmee/presentation/model_sheet.h"
#include "features/tasmee/presentation/summary_sheet.h"
#include "features/tasmee/presentation/tasmee_train_card.h"
#include "features/tasmee/services/model_update.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "features/tasmee/services/tasmee_model_download.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/snack_bar.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <QLabel>
#include <QPromise>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/await_future.h"

using namespace Qt::StringLiterals;

namespace norvex {
namespace {

using testing::spinUntil;

// The layout set here is what shown() adds to, so a window made any other way must have a layout
// of its own. The window is shown at once and owns whatever is later put in it.
std::unique_ptr<QWidget> windowIn(bool arabic) {
    auto w = test::kitWindow({.arabic = arabic, .size = {700, 900}});
    new QVBoxLayout(w.get());
    w->show();
    return w;
}

// addWidget() makes the window the parent, so the returned pointer is good only as long as the
// window lives. Events run once before returning, so layout and queued start-up work are done when
// the test looks at the widget.
template <typename W>
W* shown(QWidget* window, W* widget) {
    window->layout()->addWidget(widget);
    QApplication::processEvents();
    return widget;
}

QStringList labelTexts(const QWidget* w) {
    QStringList out;
    // isVisibleTo() asks whether a label would show if w did. A label hidden on purpose is left
    // out even though findChildren() still finds it.
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w)) out << l->text();
    return out;
}

// The verse id equals the ayah number, which holds for surah 1 because ids count from its first
// verse. Doubtful, wrong and hinted words keep their defaults until a test sets them.
VerseReport verse(qint64 ayah, qint64 words, qint64 correct, qint64 reached) {
    return {.verseId = ayah, .surah = 1, .ayah = ayah, .words = words, .correct = correct, .reached = reached};
}

TEST(SummarySheetView, RingCountsUnsureLineReviewRowsAndAgain) {
    const QList<ExpectedWord> words = testing::tasmeeWords(VerseRange{1, 1, 1, 7});
    struct Case {
        const char* name;
        TasmeeReport report;
        bool again;
        const char* ring;
        const char16_t* arRing;
        const char* unsure;  // empty: no unsure line
        const char16_t* arUnsure;
        int rows;
        int dots;
    };
    // All four words are doubtful, so nothing is left to rate: the ring shows a dash instead of
    // 0%, and the verse gets no review row.
    VerseReport allUnsure = verse(1, 4, 0, 4);
    allUnsure.doubtful = 4;
    // Accuracy is taken over the words reached. Next to a perfect verse this makes (4 + 2) correct
    // of (4 + 2) reached, so 100%, where all eight words would give 75%. The verse still gets a
    // row because two of its words were not reached.
    VerseReport partial = verse(2, 4, 2, 2);  // not fully reached, no mistakes
    // Two correct of four reached make 50%. The one wrong and the one hinted word go with the two
    // dots expected in the row.
    VerseReport wrong = verse(3, 4, 2, 4);
    wrong.wrong = 1;
    wrong.hinted = 1;
    const Case cases[] = {
        {"every word unsure", TasmeeReport{{allUnsure}}, false, "–", u"–",
         "4 unsure words, not counted in the accuracy", u"٤ كلمات مشكوك فيها، لم تُحسب في الدقة", 0, 0},
        {"not fully reached", TasmeeReport{{verse(1, 4, 4, 4), partial}}, true, "100%", u"١٠٠٪", "", u"", 1, 0},
        {"two dots", TasmeeReport{{wrong}}, true, "50%", u"٥٠٪", "", u"", 1, 2},
        {"every verse perfect", TasmeeReport{{verse(1, 4, 4, 4), verse(2, 4, 4, 4)}}, false, "100%", u"١٠٠٪", "", u"",
         0, 0},
    };
    for (const bool arabic : {false, true})
        for (const Case& c : cases) {
            auto window = windowIn(arabic);
            SummaryInputs inputs;
            inputs.elapsed = std::chrono::seconds(125);
            inputs.report = c.report;
            inputs.words = words;
            // The callback is given only when some verse needs review, and the button is expected
            // exactly then. The again column of the table therefore checks needingReview() as well
            // as the sheet.
            if (!c.report.needingReview().isEmpty()) inputs.onAgain = [] {};
            auto* sheet = shown(window.get(), new SummarySheet(inputs, window.get()));
            EXPECT_EQ(sheet->ringText(), arabic ? QString::fromUtf16(c.arRing) : QString::fromUtf8(c.ring)) << c.name;
            EXPECT_EQ(sheet->againButton() != nullptr, c.again) << c.name;
            EXPECT_EQ(sheet->reviewRows().size(), c.rows) << c.name;
            // Dots are added up over the rows, so the count in the table is for the whole sheet.
            int dots = 0;
            for (QWidget* row : sheet->reviewRows())
                dots += row->findChildren<QWidget*>(QStringLiteral("tasmee-review-dot")).size();
            EXPECT_EQ(dots, c.dots) << c.name;
            auto* unsure = sheet->findChild<QLabel*>(QStringLiteral("tasmee-summary-unsure"));
            // An empty text in the table means that the label must not exist at all; a hidden one
            // would fail here too.
            if (*c.unsure) {
                ASSERT_NE(unsure, nullptr) << c.name;
                EXPECT_EQ(unsure->text(), arabic ? QString::fromUtf16(c.arUnsure) : QString::fromUtf8(c.unsure))
                    << c.name;
            } else {
                EXPECT_EQ(unsure, nullptr) << c.name;
            }
            // The four chips always show, and 125 seconds are 2 minutes 5 seconds.
            EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("tasmee-summary-chips"))->children().size() >= 4, true);
            const QStringList texts = labelTexts(sheet);
            // Only the start of the label is compared, so more text may follow. The English start
            // includes the word count, the Arabic one stops after the time.
            const QString meta =
                arabic ? QString::fromUtf16(u"المدة ٢ د ٥ ث") : u"2 min 5 s · %1 words"_s.arg(words.size());
            EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& t) { return t.startsWith(meta); }))
                << c.name << " " << texts.join(u'|').toStdString();
        }
}

TEST(SummarySheetView, PreviewTakesAtMostFourWordsOfTheVerse) {
    const QList<ExpectedWord> words = testing::tasmeeWords(VerseRange{1, 1, 1, 7});
    QStringList firstVerse;
    QStringList shortVerse;
    for (const ExpectedWord& w : words) {
        if (w.ayah == 1) firstVerse << w.text;
        if (w.ayah == 3) shortVerse << w.text;
    }
    // These two checks guard the fixture: verse 1 sits exactly at the limit of four words and
    // verse 3 stays below it. With other lengths the comparisons below would no longer test what
    // the limit does.
    ASSERT_EQ(firstVerse.size(), 4);
    ASSERT_LT(shortVerse.size(), 4);
    EXPECT_EQ(tasmee_summary::preview(words, 1), firstVerse.join(u' '));
    EXPECT_EQ(tasmee_summary::preview(words, 3), shortVerse.join(u' '));
    // The row shows the preview, then " …".
    auto window = windowIn(false);
    // One word reached and correct gives 1 / 1 = 100%, yet the verse has more words than that, so
    // it still gets the row this test reads.
    VerseReport partial = verse(3, shortVerse.size(), 1, 1);
    SummaryInputs inputs;
    inputs.report = TasmeeReport{{partial}};
    inputs.words = words;
    auto* sheet = shown(window.get(), new SummarySheet(inputs, window.get()));
    ASSERT_EQ(sheet->reviewRows().size(), 1);
    // The preview and the dots are separate labels: contains() on a list compares whole strings,
    // so one joined label would match neither check.
    const QStringList texts = labelTexts(sheet->reviewRows().front());
    EXPECT_TRUE(texts.contains(shortVerse.join(u' ')));
    EXPECT_TRUE(texts.contains(QStringLiteral(" …")));
    EXPECT_EQ(sheet->reviewRows().front()->accessibleName(), QStringLiteral("Verse 3, accuracy 100%"));
}

TEST(FirstUseSheetView, StartOnlyOnTheAutomaticShowing) {
    for (const bool arabic : {false, true})
        for (const bool firstTime : {true, false}) {
            auto window = windowIn(arabic);
            int continued = 0;
            auto* sheet = shown(window.get(), new FirstUseSheet([&] { ++continued; }, firstTime, window.get()));
            // Both languages are written as UTF-16 literals so that one pointer type can hold each
            // of the four texts.
            const char16_t* expected =
                firstTime ? (arabic ? u"فهمت، ابدأ" : u"Got it, start") : (arabic ? u"فهمت" : u"Got it");
            EXPECT_EQ(sheet->button()->text(), QString::fromUtf16(expected));
            // The callback runs once on a press in both showings; only the wording depends on
            // firstTime.
            sheet->button()->click();
            EXPECT_EQ(continued, 1);
        }
}

// A backend the test answers by hand.
struct FakeModelBackend {
    // There is a single file, so the size of the model is just the bytes given. Tests tell
    // manifests apart by their version.
    ModelManifest manifest(const QString& version, qint64 bytes) const {
        ModelManifest m;
        m.version = version;
        ModelFileSpec file;
        file.bytes = bytes;
        m.files = {file};
        return m;
    }
    // The manifest of a download already under way; empty means that none is running.
    std::optional<ModelManifest> active;
    int fetches = 0;
    // Replaced on each fetch, so after a retry this is the promise of the newest request and the
    // earlier one can no longer be answered from here.
    std::shared_ptr<QPromise<ModelManifest>> fetch;
    std::shared_ptr<QPromise<InstalledModel>> download;
    std::shared_ptr<ModelDownloadCancel> cancel;
    ModelProgressCallback progress;

    // The three functions keep a pointer to this object, so it has to outlive the sheet. The tests
    // declare the fake before the window, which destroys the window and its sheet first.
    ModelSheetBackend backend() {
        return {[this] {
                    ++fetches;
                    fetch = std::make_shared<QPromise<ModelManifest>>();
                    // The promise is started but not finished, so the sheet stays in its waiting
                    // state until the test adds a result or an exception and calls finish().
                    fetch->start();
                    return fetch->future();
                },
                [this](const ModelManifest&, std::shared_ptr<ModelDownloadCancel> c, ModelProgressCallback p) {
                    download = std::make_shared<QPromise<InstalledModel>>();
                    download->start();
                    cancel = c;
                    progress = p;
                    // Cancelling answers the download the way a real one would end, with an
                    // exception. finish() has to follow, since the exception alone does not
                    // complete the future.
                    cancel->addListener([this] {
                        download->setException(std::make_exception_ptr(ModelDownloadCancelled()));
                        download->finish();
                    });
                    return download->future();
                },
                [this] { return active; }};
    }
};

TEST(ModelSheetView, JoinsTheRunningDownloadOfTheSameVersion) {
    for (const bool arabic : {false, true}) {
        FakeModelBackend fake;
        // The sheet is opened without an update, so this running download is what it takes up.
        // That no manifest is fetched shows that it used this one.
        fake.active = fake.manifest(QStringLiteral("2"), 50 * 1048576);
        auto window = windowIn(arabic);
        auto* sheet = shown(window.get(), new ModelSheet({.backend = fake.backend()}, window.get()));
        ASSERT_TRUE(spinUntil([&] { return sheet->downloading(); }));
        EXPECT_EQ(fake.fetches, 0);
        // 25 of 50 units of 1048576 bytes give a bar value of 0.5 and the text "25 of 50 MB". The
        // checks follow without a wait, so the callback must update the sheet directly.
        fake.progress({25 * 1048576, 50 * 1048576});
        EXPECT_DOUBLE_EQ(sheet->progressBar()->value(), 0.5);
        EXPECT_EQ(sheet->progressText()->text(), arabic ? QString::fromUtf16(u"٢٥ من ٥٠ م.ب") : u"25 of 50 MB"_s);
        ASSERT_NE(sheet->cancelButton(), nullptr);
        // Cancelling: "Not now" and the download button again, and no error.
        sheet->cancelButton()->click();
        // The press goes through the cancel listener to the failed future and from there back to
        // the sheet, so the change may arrive only after events have run.
        ASSERT_TRUE(spinUntil([&] { return !sheet->downloading(); }));
        EXPECT_FALSE(sheet->progress());
        // The future did fail, but with ModelDownloadCancelled, which the sheet must tell apart
        // from a real failure.
        EXPECT_FALSE(sheet->error());
        EXPECT_FALSE(sheet->errorText()->isVisibleTo(sheet));
        ASSERT_NE(sheet->notNowButton(), nullptr);
        ASSERT_NE(sheet->downloadButton(), nullptr);
        EXPECT_EQ(sheet->downloadButton()->text(),
                  arabic ? QString::fromUtf16(u"نزّل (٥٠ م.ب)") : u"Download (50 MB)"_s);
    }
}

TEST(ModelSheetView, AnUpdateWhileAnotherVersionDownloadsFetchesNothingAndOffersIt) {
    FakeModelBackend fake;
    // Version 1 is running while the sheet is asked to offer version 2. The differing versions
    // must keep the sheet from joining the running download.
    fake.active = fake.manifest(QStringLiteral("1"), 10);
    auto window = windowIn(false);
    auto* sheet =
        shown(window.get(),
              new ModelSheet({.backend = fake.backend(), .update = fake.manifest(QStringLiteral("2"), 3 * 1048576)},
                             window.get()));
    // One more round of events gives an unwanted fetch or join time to show up before the checks
    // that nothing happened.
    QApplication::processEvents();
    EXPECT_EQ(fake.fetches, 0);
    EXPECT_FALSE(sheet->downloading());
    ASSERT_NE(sheet->downloadButton(), nullptr);
    EXPECT_EQ(sheet->downloadButton()->text(), u"Download (3 MB)"_s);
    EXPECT_EQ(sheet->metaText()->text(), u"3 MB · one time"_s);
}

TEST(ModelSheetView, FetchFailureOffersTryAgainAndZeroBytesLeaveTheBarEmpty) {
    FakeModelBackend fake;
    auto window = windowIn(false);
    auto* sheet = shown(window.get(), new ModelSheet({.backend = fake.backend()}, window.get()));
    // With neither a running download nor an update given, the sheet has to ask for the manifest
    // itself, and does so without a press.
    ASSERT_EQ(fake.fetches, 1);
    EXPECT_EQ(sheet->downloadButton()->text(), u"Checking the size…"_s);
    EXPECT_FALSE(sheet->downloadButton()->isEnabled());
    fake.fetch->setException(std::make_exception_ptr(ModelDownloadException(QStringLiteral("refused"))));
    fake.fetch->finish();
    ASSERT_TRUE(spinUntil([&] { return sheet->error().has_value(); }));
    EXPECT_TRUE(sheet->errorText()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->errorText()->text(), u"Could not connect. Check the internet and try again."_s);
    EXPECT_EQ(sheet->downloadButton()->text(), u"Try again"_s);
    // The same button now retries. The press makes a new promise, so the answers below go to the
    // second request.
    sheet->downloadButton()->click();
    ASSERT_EQ(fake.fetches, 2);
    fake.fetch->addResult(fake.manifest(QStringLiteral("1"), 0));
    fake.fetch->finish();
    ASSERT_TRUE(spinUntil([&] { return sheet->manifest().has_value(); }));
    sheet->downloadButton()->click();
    ASSERT_TRUE(sheet->downloading());
    // A total of zero bytes would make a plain division 0 / 0, which is not a number; the bar has
    // to stay at 0 instead.
    fake.progress({0, 0});
    EXPECT_DOUBLE_EQ(sheet->progressBar()->value(), 0.0);
}

TEST(ModelSheetView, OpenModelSheetRefreshesTheModelStateWhenClosed) {
    // The model directory lies in a fresh temporary one, so nothing is installed there, and it is
    // removed when the test ends.
    QTemporaryDir dir;
    ProviderContainer container({overrideValue(
        tasmeeBackendProvider, TasmeeBackend{nullptr, dir.filePath(u"models"_s), {}, defaultMirrorHosts(), nullptr})});
    auto window = windowIn(false);
    int refreshed = 0;
    (void)container.read(tasmeeModelInfoProvider);
    auto sub = container.listen(tasmeeModelInfoProvider, window.get(), [&] { ++refreshed; });
    const QFuture<void> closed = openModelSheet(window.get(), container, std::nullopt);
    ModelSheet* sheet = nullptr;
    // The sheet may be created only after openModelSheet() has returned, so the test polls the
    // window for it.
    ASSERT_TRUE(spinUntil([&] { return (sheet = window->findChild<ModelSheet*>()) != nullptr; }));
    // No mirror answers here: the size check fails and "Not now" closes the sheet.
    ASSERT_TRUE(spinUntil([&] { return sheet->error().has_value(); }, 20000));
    sheet->notNowButton()->click();
    testing::awaitFuture(closed);
    // Checked only after the closing future has finished. More than one notification is accepted.
    EXPECT_GE(refreshed, 1);
}

struct RecordingOpen {
    QList<QUrl> opened;
    bool answer = false;
    // The answer is read at each press, not when the function is made, so a test can change it
    // after the card is built. The recorder must be alive whenever the card is pressed.
    TasmeeTrainCard::Open open() {
        return [this](const QUrl& url) {
            opened << url;
            return answer;
        };
    }
};

TEST(TasmeeTrainCardView, HiddenUntilConfiguredAndOneSnackBarPerFailedPress) {
    // Neither the default address nor a plain http one counts as configured. The same host over
    // https is accepted further down.
    EXPECT_FALSE(trainingPlatformConfigured(trainingPlatformUrl()));
    EXPECT_FALSE(trainingPlatformConfigured(QUrl(QStringLiteral("http://train.example.org/"))));
    {
        ProviderContainer container;
        auto window = windowIn(false);
        EXPECT_EQ(TasmeeTrainCard::make(container, window.get()), nullptr);
    }
    const QUrl site(QStringLiteral("https://train.example.org/"));
    ProviderContainer configured({overrideValue(trainingPlatformUrlProvider, site)});
    auto window = windowIn(false);
    TasmeeTrainCard* made = TasmeeTrainCard::make(configured, window.get());
    ASSERT_NE(made, nullptr);
    // Deleting a child widget also removes it from its parent, so the window does not delete it a
    // second time.
    delete made;
    for (const bool arabic : {false, true}) {
        auto w = windowIn(arabic);
        RecordingOpen recorder;
        auto* card = shown(w.get(), new TasmeeTrainCard(site, recorder.open(), w.get()));
        int bars = 0;
        QString message;
        // After each press the number of bars seen so far must equal the number of presses: one
        // after the first, two after the second.
        for (int press = 1; press <= 2; ++press) {
            card->openButton()->click();
            QApplication::processEvents();
            const QList<SnackBar*> shownBars = w->findChildren<SnackBar*>();
            for (SnackBar* bar : shownBars)
                if (!bar->property("counted").toBool()) {
                    // The mark makes each bar count once, whether the earlier bar is still there
                    // at the next press or has been replaced.
                    bar->setProperty("counted", true);
                    ++bars;
                    message = bar->message();
                }
            EXPECT_EQ(bars, press);
        }
        EXPECT_EQ(recorder.opened, (QList<QUrl>{site, site}));
        EXPECT_EQ(message, arabic ? QString::fromUtf16(u"تعذّر فتح المتصفح. افتح train.example.org يدويًا.")
                                  : u"Couldn't open the browser. Open train.example.org manually."_s);
        // Opened: no snack bar.
        recorder.answer = true;
        card->openButton()->click();
        QApplication::processEvents();
        // Bars from the failed presses may still be around, but they carry the mark. One without
        // it would have come from the press that succeeded.
        for (SnackBar* bar : w->findChildren<SnackBar*>()) EXPECT_TRUE(bar->property("counted").toBool());
    }
}

}  // namespace
}  // namespace norvex
