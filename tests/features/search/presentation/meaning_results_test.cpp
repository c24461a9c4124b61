/*
 * Drives the search screen in meaning mode through a harness and checks what the reader sees:
 * cards, summary, help, spinner, error and the offer to download the pack. The plain tests either
 * leave the pack out, so keyword results appear, or inject a recording searcher whose answers the
 * test sets or holds back. The fixture tests run the real download and install code against a
 * local HTTP server. Answers arrive asynchronously, so a test types, spins until a widget reaches
 * the expected state, and then makes the exact checks. The harness must be gone before the
 * fixture's server and folder are.
 */
#include "features/search/presentation/meaning_results.h"

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/progress_indicators.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/pack_card.h"
#include "features/search/presentation/verse_card.h"
#include "features/search/semantic/meaning_worker.h"
#include "features/search/semantic/semantic_test_data.h"
#include "features/search/services/semantic_download_controller.h"
#include "search_screen_support.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace norvex::search_test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The cast is unchecked: it holds only as long as help() really returns a RunsText.
QString helpText(const MeaningResults& results) {
    return static_cast<RunsText*>(results.help())->text();
}

// The search screen in meaning mode with `query` typed.
void searchMeaning(SearchHarness& h, const QString& query) {
    // The mode is chosen and settled before typing, so the query is typed into a screen already in
    // meaning mode. Typing adds to what the field holds, which later steps use to lengthen a
    // query.
    h.screen->chooseMode(SearchMode::meaning);
    h.settle();
    h.type(query);
}

TEST(MeaningResults, WithoutThePackKeywordResultsComeUnderThePackCardWithoutTheRemark) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        SearchHarness h({.arabic = arabic});
        searchMeaning(h, u"gratitude"_s);
        MeaningResults* results = h.screen->meaning();
        ASSERT_NE(results, nullptr);
        // Results come after the typing returns, so the test spins for the first card before it
        // looks at anything else.
        ASSERT_TRUE(test::spinFor([&] { return !results->cards().isEmpty(); }));
        EXPECT_TRUE(results->packCard()->isVisible());
        EXPECT_TRUE(results->packCard()->offer()->text().contains(arabic ? u"(نحو ١٣٤ ميجا)"_s : u"(about 134 MB)"_s));
        EXPECT_TRUE(results->packCard()->button()->isVisible());
        EXPECT_FALSE(results->couldNotOpen()->isVisible());
        // The whole text is compared, not a part of it, so a remark added after the count would
        // fail here.
        EXPECT_EQ(results->summary()->text(), arabic ? u"آية واحدة"_s : u"1 verse"_s);
        ASSERT_EQ(results->cards().size(), 1);
        // The one keyword hit must carry the edition it was found in as well as its verse, 1:2,
        // since the card takes its matched text from that edition.
        EXPECT_EQ(results->cards()[0]->hit().sourceId, kLtrEdition);
        EXPECT_TRUE(results->cards()[0]->hit().surah == 1 && results->cards()[0]->hit().ayah == 2);
    }
}

// Both loops together give four runs: each language with and without a commentary, because the
// help text depends on both.
TEST(MeaningResults, AOneCharacterQueryShowsTheHelpAndAsksNothing) {
    for (const bool withTafsir : {false, true}) {
        for (const bool arabic : {false, true}) {
            SCOPED_TRACE(std::string(arabic ? "ar" : "en") +
                         (withTafsir ? " with a commentary" : " translations only"));
            // The test keeps its own share of the searcher, so it can read the recorded queries
            // after the harness has taken it.
            auto searcher = std::make_shared<RecordingSearcher>();
            SearchHarness h({.arabic = arabic, .searcher = searcher, .withTafsir = withTafsir});
            // Three characters are typed but one is left after trimming, so this counts as too
            // short and must not reach the searcher.
            searchMeaning(h, u" x "_s);
            MeaningResults* results = h.screen->meaning();
            ASSERT_TRUE(test::spinFor([&] { return results->help()->isVisible(); }));
            EXPECT_TRUE(searcher->queries.isEmpty());
            EXPECT_FALSE(results->summary()->isVisible());
            // The help names the commentary once the editions are read, which a loaded machine
            // may do after the help first shows.
            const QString wanted =
                withTafsir
                    ? (arabic ? u"في التفسير الميسر والترجمتين"_s : u"in al-Tafsir al-Muyassar and the translations"_s)
                    : (arabic ? u"يتناولها معناها في الترجمات."_s : u"whose meaning in the translations is closest"_s);
            EXPECT_TRUE(test::spinFor([&] { return helpText(*results).contains(wanted); }))
                << helpText(*results).toStdString();
            // Two characters search, trimmed, for at most 50 hits.
            h.type(u"y"_s);
            // The field now holds " x y", which trims to "x y". The inner space stays and counts,
            // and exactly one query is recorded, so the earlier " x " left no late request behind.
            ASSERT_TRUE(test::spinFor([&] { return !searcher->queries.isEmpty(); }));
            EXPECT_EQ(searcher->queries, QStringList{u"x y"_s});
            EXPECT_EQ(searcher->limits, QList<int>{50});
            EXPECT_FALSE(results->help()->isVisible());
        }
    }
}

TEST(MeaningResults, MatchedTextsFollowTheirEditionAndAreShownAsTheyStand) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        auto searcher = std::make_shared<RecordingSearcher>();
        // Four hits for four cases: a right-to-left edition with text, a left-to-right edition
        // with text, source 99 that belongs to no edition, and verse 112:2, for which the edition
        // has no text. The cards are expected in this order.
        searcher->hits = {
            {1, 2, kRtlEdition, 0.9}, {112, 1, kLtrEdition, 0.8}, {1, 1, 99, 0.7}, {112, 2, kLtrEdition, 0.6}};
        // The edition's name holds markup on purpose: it must appear letter for letter in the
        // matched line and not turn into italics.
        SearchHarness h({.arabic = arabic, .searcher = searcher, .ltrName = u"<i>One</i>"_s});
        searchMeaning(h, u"anything"_s);
        MeaningResults* results = h.screen->meaning();
        // The cards can stand before their matched texts are loaded, so the wait covers both.
        // Without the second half, the matchedText() calls below could read a null pointer.
        ASSERT_TRUE(test::spinFor([&] {
            return results->cards().size() == 4 && results->cards()[0]->card()->matchedText() &&
                   results->cards()[1]->card()->matchedText();
        }));
        EXPECT_EQ(results->summary()->text(), arabic ? u"٤ آيات"_s : u"4 verses"_s) << "no remark for another searcher";
        // The direction, font and line height come from the edition and not from the interface
        // language, so the same values are expected in both rounds of the loop.
        const VerseCard* rtl = results->cards()[0]->card();
        EXPECT_EQ(rtl->matchedLine()->text(), arabic ? u"طابق في: الطبعة الثانية"_s : u"Matched in: Edition Two"_s);
        EXPECT_EQ(rtl->matchedText()->spec().direction, Qt::RightToLeft);
        EXPECT_EQ(rtl->matchedText()->spec().style.family, u"MushafNaskh"_s);
        EXPECT_EQ(rtl->matchedText()->spec().style.size, 16);
        EXPECT_EQ(rtl->matchedText()->spec().lineHeight, 1.8);
        const AyahRow& verse = h.content->verse(1, 2);
        // The verse is rebuilt here from its text, one space and its marker, which is the form the
        // card must show beside the translation.
        EXPECT_EQ(rtl->verse()->text(), verse.textWithoutMarker() + u' ' + verse.verseMarker());
        const VerseCard* ltr = results->cards()[1]->card();
        EXPECT_EQ(ltr->matchedLine()->text(), arabic ? u"طابق في: الطبعة الأولى"_s : u"Matched in: <i>One</i>"_s);
        // A screen reader gets the name with its markup characters too, the same as the eye does.
        EXPECT_EQ(ltr->matchedLine()->accessibleName(), ltr->matchedLine()->text());
        EXPECT_EQ(ltr->matchedText()->spec().direction, Qt::LeftToRight);
        EXPECT_EQ(ltr->matchedText()->spec().style.family, u"IBMPlexSans"_s);
        EXPECT_EQ(ltr->matchedText()->spec().lineHeight, 1.5);
        EXPECT_EQ(ltr->matchedText()->text(), u"first edition text about oneness"_s);
        // No edition of that source, or no text of the edition for the verse: header and verse only.
        h.settle();
        // The settle just before gives a late text time to arrive. A null matchedText() then means
        // there is none, not that it is still loading.
        for (const int i : {2, 3}) {
            const VerseCard* bare = results->cards()[i]->card();
            EXPECT_EQ(bare->matchedText(), nullptr);
            EXPECT_NE(bare->verse(), nullptr);
        }
        // A card opens its verse.
        QTest::mouseClick(results->cards()[1]->card(), Qt::LeftButton);
        // Opening a verse finishes later than the click, so the location is awaited. The verse is
        // checked by its own parameters, s=112 and a=1, and the part before them is left open.
        ASSERT_TRUE(test::spinFor([&] { return h.router()->location().startsWith(u"/mushaf?"_s); }));
        EXPECT_TRUE(h.router()->location().contains(u"&s=112&a=1&entry=search"_s));
    }
}

TEST(MeaningResults, AnswersForAnEarlierQueryAreDroppedAndAFailureSaysWhy) {
    auto searcher = std::make_shared<RecordingSearcher>();
    // With pending set, each search leaves a promise in waiting, and the test decides when and in
    // which order they finish.
    searcher->pending = true;
    SearchHarness h({.searcher = searcher});
    searchMeaning(h, u"ab"_s);
    MeaningResults* results = h.screen->meaning();
    ASSERT_TRUE(test::spinFor([&] { return searcher->waiting.size() == 1; }));
    EXPECT_TRUE(results->spinner()->isVisible());
    // This makes the query "abc" while the search for "ab" is still open, so two promises wait at
    // once.
    h.type(u"c"_s);
    ASSERT_TRUE(test::spinFor([&] { return searcher->waiting.size() == 2; }));
    // The older promise is answered although a newer query is on the screen. Its hit is a valid
    // one for 1:2, so an empty card list can only mean that the answer was dropped.
    searcher->waiting[0]->addResult(QList<MeaningHit>{{1, 2, kLtrEdition, 1}});
    searcher->waiting[0]->finish();
    h.settle();
    EXPECT_TRUE(results->cards().isEmpty()) << "the answer for \"ab\" showed under \"abc\"";
    // The spinner belongs to the newer search, so the end of the older one must not hide it.
    EXPECT_TRUE(results->spinner()->isVisible());
    // The exception's own text is what the error line must show. The promise still has to be
    // finished after the exception is set.
    searcher->waiting[1]->setException(std::make_exception_ptr(std::runtime_error("the index is gone")));
    searcher->waiting[1]->finish();
    ASSERT_TRUE(test::spinFor([&] { return results->error()->isVisible(); }));
    EXPECT_EQ(results->error()->line()->text(), u"the index is gone"_s);
    EXPECT_FALSE(results->spinner()->isVisible());
    // The error must also be announced to assistive technology. The count is a lower bound, so a
    // repeated announcement does not fail the test.
    EXPECT_GE(results->error()->line()->announcements(), 1);
    // An answer that arrives after the screen closed finds nothing to show it in.
    h.type(u"d"_s);
    ASSERT_TRUE(test::spinFor([&] { return searcher->waiting.size() == 3; }));
    // Closing the window destroys the screen and its widgets, so results dangles from here on and
    // must not be used again. The rest of the test passes if the late answer does not crash.
    h.window.reset();
    searcher->waiting[2]->addResult(QList<MeaningHit>{{1, 2, kLtrEdition, 1}});
    searcher->waiting[2]->finish();
    h.settle();
}

// The pack offer over the real downloads, against a mirror of the test's own on 127.0.0.1.
class MeaningPackTest : public ::testing::Test {
protected:
    // The server counts, fails, stalls and serves requests by this path, so it must match the
    // address that the downloads build from the mirror's origin.
    static constexpr auto kPackPath = "/mirror/packs/semantic-e5-small-v1.zip";

    // Builds a small pack covering 297 verses (7 + 286 + 4) and two editions, keeps its zip in
    // memory, and points the mirror at the local server. Nothing is served yet: each test chooses
    // whether the path answers, fails or stalls.
    void SetUp() override {
        const testing::SemanticPackFiles files = testing::writeSemanticPack(
            work.filePath(u"pack"_s), testing::versesOf({{1, 7}, {2, 286}, {112, 4}}), {kLtrEdition, kRtlEdition});
        QFile zip(files.zip);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with an empty archive.
        ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
        archive = zip.readAll();
        // The digest is computed from the bytes just read, so a served archive agrees with the
        // mirror's entry for it. The mirror is set before make() builds a harness, and it must
        // stay in place as long as downloads may run.
        mirror.emplace(PackMirror{
            .origin = server.origin(),
            .releasesBase = server.origin() + u"/releases"_s,
            .imageSourceOrigin = server.origin() + u"/outside"_s,
            .sha256ById = {
                {u"semantic-e5-small-v1"_s,
                 QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex())}}});
    }
    // The harness goes first because it holds the search. The test then waits until no worker is
    // left alive, so none still runs while the folder with the pack is being removed.
    void TearDown() override {
        harness.reset();
        EXPECT_TRUE(testing::spinUntil([] { return MeaningWorker::alive() == 0; }));
    }
    // Gives a fresh screen with "gratitude" already searched in meaning mode, which brings up the
    // pack card. References and widgets from an earlier call are invalid afterwards.
    SearchHarness& make(bool arabic) {
        // The old harness is destroyed before the new one is built. The assignment alone would
        // create the second while the first is still alive.
        harness.reset();
        harness = std::make_unique<SearchHarness>(SearchHarness::Options{.arabic = arabic});
        (void)harness->container->read(backgroundPacksProvider);
        // The downloads must have started before a test presses the button, so the future is
        // awaited here and not left running.
        testing::awaitFuture(harness->container->read(backgroundDownloadsProvider).start());
        searchMeaning(*harness, u"gratitude"_s);
        return *harness;
    }
    // Looked up afresh on each call, because make() and open() replace the screen and a stored
    // pointer would dangle.
    PackCard* card() { return harness->screen->meaning()->packCard(); }
    // Sends a progress signal straight from the packs object, with no download behind it. A test
    // can so show any phase with exact byte counts.
    void report(const PackProgress& progress) {
        Q_EMIT harness->container->read(backgroundPacksProvider)->progress(u"semantic-e5-small-v1"_s, progress);
        harness->settle();
    }

    // Members are destroyed from the last to the first: harness, archive, mirror, server, folder.
    // Keep this order, so that what uses the server and the files goes before them.
    QTemporaryDir work;
    testing::HttpTestServer server;
    // Optional, because it needs the server's origin and the archive's digest, which are known
    // only in SetUp.
    std::optional<ScopedPackMirror> mirror;
    QByteArray archive;
    std::unique_ptr<SearchHarness> harness;
};

TEST_F(MeaningPackTest, TheCardFollowsEachPhaseOfTheDownload) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        make(arabic);
        EXPECT_TRUE(card()->button()->isVisible());
        EXPECT_FALSE(card()->bar()->isVisible());
        // A download of unknown size reports 0 of 0. The card must show 0% without dividing by
        // zero.
        report(PackProgress::of(PackPhase::downloading, 0, 0));
        EXPECT_EQ(card()->status()->text(), arabic ? u"يُنزَّل: ٠٪"_s : u"Downloading: 0%"_s);
        EXPECT_EQ(card()->bar()->value(), 0) << "0 of 0 bytes is an empty determinate bar";
        EXPECT_FALSE(card()->button()->isVisible());
        // 67244950 is exactly half of 134489900, so both the 50% text and the value 0.5 can be
        // compared without rounding.
        report(PackProgress::of(PackPhase::downloading, 67244950, 134489900));
        EXPECT_EQ(card()->status()->text(), arabic ? u"يُنزَّل: ٥٠٪"_s : u"Downloading: 50%"_s);
        EXPECT_DOUBLE_EQ(card()->bar()->value(), 0.5);
        EXPECT_EQ(card()->bar()->accessibleName(), arabic ? u"حزمة البحث بالمعنى"_s : u"Search-by-meaning pack"_s);
        // Both phases share one text. The byte counts are complete here, yet the bar must not
        // stand at full: a value below zero marks it as indeterminate.
        for (const PackPhase phase : {PackPhase::verifying, PackPhase::installing}) {
            report(PackProgress::of(phase, 134489900, 134489900));
            EXPECT_EQ(card()->status()->text(),
                      arabic ? u"يُتحقَّق من الحزمة ويُثبَّت…"_s : u"Checking and installing the pack…"_s);
            EXPECT_LT(card()->bar()->value(), 0) << "an indeterminate bar";
        }
        report(PackProgress::of(PackPhase::failed));
        EXPECT_TRUE(card()->failure()->isVisible());
        EXPECT_EQ(card()->failure()->text(),
                  arabic ? u"تعذّر التنزيل. حاول مرة أخرى."_s : u"The download failed. Please try again."_s);
        // The button was hidden during the download and has to come back after a failure, since it
        // is the way to try again.
        EXPECT_TRUE(card()->button()->isVisible());
        // The status had three different texts, 0%, 50% and the checking line, so at least three
        // announcements are due.
        EXPECT_GE(card()->status()->announcements(), 3);
        EXPECT_GE(card()->failure()->announcements(), 1);
    }
}

TEST_F(MeaningPackTest, AFailedDownloadRetriesAndTheInstalledPackAnswersWithTheRemark) {
    // The failure is arranged before the click, so the first request already meets the 404. It
    // stays in force until clearMisbehaviour() below.
    server.failNext(QString::fromLatin1(kPackPath), 404, -1);
    SearchHarness& h = make(false);
    QTest::mouseClick(card()->button(), Qt::LeftButton);
    // Read right after the click without spinning: the card must change at once, not when the
    // first bytes arrive.
    EXPECT_TRUE(card()->status()->text().startsWith(u"Downloading: "_s));
    ASSERT_TRUE(test::spinFor([&] { return card()->failure()->isVisible(); }, 20000));
    EXPECT_EQ(card()->failure()->text(), u"The download failed. Please try again."_s);

    server.clearMisbehaviour(QString::fromLatin1(kPackPath));
    // The file is served only now, so the success that follows comes from the second click and not
    // from the first attempt.
    server.setFile(QString::fromLatin1(kPackPath), archive);
    QTest::mouseClick(card()->button(), Qt::LeftButton);
    EXPECT_TRUE(card()->status()->text().startsWith(u"Downloading: "_s));
    MeaningResults* results = h.screen->meaning();
    // The card disappears once the pack is installed. The result is kept, not asserted at once, so
    // the message below can report the phase, the error and the number of requests.
    const bool installed = test::spinFor([&] { return !results->packCard()->isVisible(); }, 30000);
    const PackProgress& last = h.container->read(semanticDownloadProvider).state();
    ASSERT_TRUE(installed) << toName(last.phase).toStdString() << " " << last.error.value_or(QString()).toStdString()
                           << " requests " << server.requestCount(QString::fromLatin1(kPackPath));
    // The separator " · " stands between the count and the remark. Keyword results have no remark,
    // so waiting for it shows that the installed pack has taken over the same query, with nothing
    // typed again.
    ASSERT_TRUE(test::spinFor(
        [&] { return results->summary()->isVisible() && results->summary()->text().contains(u" · "_s); }, 30000));
    EXPECT_TRUE(results->summary()->text().endsWith(
        u"Approximate results, closest meaning first. Read each verse in its place and in its tafsir."_s));
    EXPECT_FALSE(results->couldNotOpen()->isVisible());
    h.settle();
    test::keepPicture(*h.window, u"search-meaning-encoder"_s);
}

TEST_F(MeaningPackTest, AnInstalledPackThatDoesNotMatchTheVersesSaysSoAboveKeywordResults) {
    SearchHarness& h = make(true);
    testing::SemanticPackOptions broken;
    // This is the one option changed from the pack made in SetUp. The files are complete but do
    // not match the verses.
    broken.rowsOffset = 1;
    // The pack is written straight into the install folder, so no download or digest check comes
    // before the attempt to open it.
    const PagePackInstaller installer = h.container->read(semanticInstallerProvider);
    testing::writeSemanticPack(installer.directory(), testing::versesOf({{1, 7}, {2, 286}, {112, 4}}),
                               {kLtrEdition, kRtlEdition}, broken);
    // The marker goes in after the files, so the pack does not count as installed while it is half
    // written.
    testing::writeFile(installer.markerFile(), "2026-12-17T00:00:00.000");
    // Writing files on disk tells the running screen nothing. The bump makes it look at the
    // installed packs again.
    h.container->read(packInstallsProvider).bump();
    MeaningResults* results = h.screen->meaning();
    ASSERT_TRUE(test::spinFor([&] { return results->couldNotOpen()->isVisible(); }, 20000));
    EXPECT_EQ(results->couldNotOpen()->line()->text(), u"تعذّر فتح حزمة البحث بالمعنى، فالبحث الآن بالكلمات."_s);
    // The pack is installed, though unusable, so a download is not offered. The notice takes the
    // place of the card, and keyword search still finds its one verse.
    EXPECT_FALSE(results->packCard()->isVisible());
    ASSERT_TRUE(test::spinFor([&] { return results->cards().size() == 1; }, 20000));
    EXPECT_FALSE(results->summary()->text().contains(u" · "_s));
}

TEST_F(MeaningPackTest, StartResumesARecordedDownloadKeepingItsBytes) {
    server.setFile(QString::fromLatin1(kPackPath), archive);
    // The server stops after 4096 bytes, which holds the download half done for as long as the
    // test needs.
    server.setStallAfter(QString::fromLatin1(kPackPath), 4096);
    SearchHarness& h = make(false);
    QTest::mouseClick(card()->button(), Qt::LeftButton);
    SemanticDownloadController& controller = h.container->read(semanticDownloadProvider);
    ASSERT_TRUE(test::spinFor([&] { return controller.state().bytes > 0; }, 20000));
    BackgroundPacks& packs = *h.container->read(backgroundPacksProvider);
    // The pause is awaited before the bytes are read. Otherwise the count could still grow and the
    // comparison after resuming would not hold.
    testing::awaitFuture(packs.pause(controller.spec()));
    const qint64 reached = controller.state().bytes;
    // The stall is released and cleared before the second click, or the resumed request would hang
    // in the same way.
    server.releaseStalls();
    server.clearMisbehaviour(QString::fromLatin1(kPackPath));
    // The card of a new visit shows the recorded progress; pressing the button resumes it.
    h.open();
    searchMeaning(h, u"gratitude"_s);
    // The recorded count is handed to the new card as idle progress: bytes are there, but no
    // download is running.
    report(PackProgress::of(PackPhase::idle, reached, archive.size()));
    QTest::mouseClick(card()->button(), Qt::LeftButton);
    EXPECT_EQ(h.container->read(semanticDownloadProvider).state().phase, PackPhase::downloading);
    // Checked right after the click: the count starts from the bytes already reached and does not
    // fall back to zero.
    EXPECT_EQ(h.container->read(semanticDownloadProvider).state().bytes, reached);
    ASSERT_TRUE(test::spinFor([&] { return !h.screen->meaning()->packCard()->isVisible(); }, 30000));
    // One request was cut short and at least one more finished the file. A lower bound leaves room
    // for further attempts.
    EXPECT_GE(server.requestCount(QString::fromLatin1(kPackPath)), 2);
}

}  // namespace
}  // namespace norvex::search_test
