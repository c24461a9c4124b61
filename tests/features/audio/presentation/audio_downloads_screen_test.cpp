/*
 * Tests the listening page in two layers. The first tests feed plain values to the functions that
 * group reciters, pick the shown one and derive row and header states. The fixture tests then open
 * the real page in a window, with real downloads from a loopback server, click its controls and
 * wait until the views change. The wait is needed because downloads and state changes reach the
 * page through the event loop.
 */
#include "features/audio/presentation/audio_downloads_screen.h"

#include "core/async/future_utils.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/snack_bar.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/domain/audio_urls.h"
#include "features/audio/presentation/listen_header.h"
#include "features/audio/presentation/listen_surah_row.h"
#include "features/audio/presentation/player_views_harness.h"
#include "features/audio/presentation/reciter_picker.h"
#include "features/audio/services/background_recitations.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "l10n/app_localizations.h"
#include "support/http_test_server.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace norvex::audio_test {
namespace {

using testing::HttpTestServer;
using testing::spinUntil;

// The reading is passed as text, as a row stores it, so a test can also give a name that matches
// no known reading.
ReciterRow reciterOf(qint64 id, const char* riwaya, QString folder = QStringLiteral("http://127.0.0.1:9/r/")) {
    ReciterRow row;
    row.id = id;
    row.nameEn = QStringLiteral("Reciter %1").arg(id);
    row.riwaya = QString::fromLatin1(riwaya);
    row.folderUrl = std::move(folder);
    return row;
}

QList<Riwaya> readingsOf(const QList<ReciterGroup>& groups) {
    QList<Riwaya> all;
    for (const ReciterGroup& g : groups) all.append(g.riwaya);
    return all;
}

TEST(AudioDownloadsScreenView, GroupsPutTheOpenReadingFirstWithoutItsNoteAndLeaveOutEmptyReadings) {
    // The ids are out of order, and reciter 6 has a reading that is not known. It must appear in
    // no group, which is why three readings are expected from five rows.
    const QList<ReciterRow> all{reciterOf(1, "hafs"), reciterOf(2, "warsh"), reciterOf(5, "shubah"),
                                reciterOf(4, "hafs"), reciterOf(6, "unknown")};
    // The reading of the open edition moves to the front and the others keep their order. With
    // qalun open nothing moves, since no reciter here has that reading.
    const struct {
        Riwaya open;
        QList<Riwaya> readings;
    } cases[] = {
        {Riwaya::hafs, {Riwaya::hafs, Riwaya::warsh, Riwaya::shubah}},
        {Riwaya::warsh, {Riwaya::warsh, Riwaya::hafs, Riwaya::shubah}},
        {Riwaya::shubah, {Riwaya::shubah, Riwaya::hafs, Riwaya::warsh}},
        {Riwaya::qalun, {Riwaya::hafs, Riwaya::warsh, Riwaya::shubah}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.open).toStdString());
        const QList<ReciterGroup> groups = reciterGroups(all, c.open);
        EXPECT_EQ(readingsOf(groups), c.readings);
        // The note marks readings other than the open one. With qalun open every group therefore
        // carries it.
        for (const ReciterGroup& g : groups) EXPECT_EQ(g.note, g.riwaya != c.open);
    }
    const QList<ReciterGroup> hafs = reciterGroups(all, Riwaya::hafs);
    ASSERT_EQ(hafs[0].reciters.size(), 2);
    EXPECT_EQ(hafs[0].reciters[0].id, 1);  // in list order
    EXPECT_EQ(hafs[0].reciters[1].id, 4);
}

TEST(AudioDownloadsScreenView, ShownReciterIsTheChosenOneWhileItExistsElseThePlayers) {
    const QList<ReciterRow> all{reciterOf(1, "hafs"), reciterOf(2, "warsh")};
    const std::optional<ReciterRow> playing = all[0];
    // The choice wins over the player while its id is in the list. Id 99 is not in it, so the
    // player's reciter 1 is shown, just as without a choice. With no reciters at all the result is
    // empty, not a default row.
    EXPECT_EQ(shownReciter(all, 2, playing)->id, 2);
    EXPECT_EQ(shownReciter(all, 99, playing)->id, 1);
    EXPECT_EQ(shownReciter(all, std::nullopt, playing)->id, 1);
    EXPECT_EQ(shownReciter({}, std::nullopt, std::nullopt), std::nullopt);
}

TEST(AudioDownloadsScreenView, RowAndHeaderStatesFollowTheirPrecedence) {
    auto window = test::kitWindow();
    const AppLocalizations& l10n = AppLocalizations::of(*window);
    ListenInputs in;
    in.reciter = reciterOf(1, "hafs");
    // Surah 2 is both on the device and live, so the expected downloading state shows which of the
    // two is looked at first.
    in.onDevice = {1, 2, 3};
    in.live = {2, 5};  // a running task beats the file, as a paused or parked one does
    in.failed = {6};
    in.player = {.active = true, .clip = false, .reciterId = 1, .surah = 3, .ayah = 4, .playing = true};
    const QList<ListenRowView> rows = listenRowViews(l10n, in);
    // The list has a row for all 114 surahs whatever their state, so surah n is at index n - 1 in
    // the checks below.
    ASSERT_EQ(rows.size(), 114);
    const struct {
        qint64 surah;
        SurahDownload download;
        bool current;
    } cases[] = {{1, SurahDownload::downloaded, false}, {2, SurahDownload::downloading, false},
                 {3, SurahDownload::downloaded, true},  {5, SurahDownload::downloading, false},
                 {6, SurahDownload::failed, false},     {7, SurahDownload::downloadable, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surah);
        EXPECT_EQ(rows[c.surah - 1].download, c.download);
        EXPECT_EQ(rows[c.surah - 1].current, c.current);
    }
    EXPECT_EQ(rows[2].ayah, 4);
    EXPECT_EQ(rows[0].ayah, std::nullopt);
    EXPECT_EQ(rows[0].name, QStringLiteral("1"));  // no surah rows: named by number

    // A clip, or another reciter, marks no row.
    for (const ListenPlayer& other : {ListenPlayer{.active = true, .clip = true, .reciterId = 1, .surah = 3},
                                      ListenPlayer{.active = true, .clip = false, .reciterId = 2, .surah = 3},
                                      ListenPlayer{.active = false, .clip = false, .reciterId = 1, .surah = 3}}) {
        // The three players differ from the matching one in a single respect each: a clip, another
        // reciter, not active. All name surah 3, so the surah alone must not mark a row.
        in.player = other;
        EXPECT_FALSE(listenRowViews(l10n, in)[2].current);
    }

    EXPECT_EQ(listenHeaderView(in).action, HeaderAction::downloadAll);
    EXPECT_EQ(listenHeaderView(in).onDevice, 3);  // tasks do not count
    in.hasActive = true;
    EXPECT_EQ(listenHeaderView(in).action, HeaderAction::pause);
    // A paused queue still counts as active, so hasActive stays true and the paused flag picks
    // between the two buttons.
    in.isPaused = true;
    EXPECT_EQ(listenHeaderView(in).action, HeaderAction::resume);
    // The paused flag is left on here. Without active tasks it has no effect, and the full set of
    // 114 files decides.
    in.hasActive = false;
    for (qint64 n = 1; n <= 114; ++n) in.onDevice.insert(n);
    EXPECT_EQ(listenHeaderView(in).action, HeaderAction::allOnDevice);

    // Without a web source: no download, no retry and no "Download all".
    in.reciter.folderUrl.clear();
    in.onDevice = {1};
    in.live.clear();
    EXPECT_EQ(listenHeaderView(in).action, HeaderAction::none);
    const QList<ListenRowView> local = listenRowViews(l10n, in);
    EXPECT_EQ(local[0].download, SurahDownload::downloaded);
    // Surah 6 is still in the failed set, but without a source a retry could not work, so the row
    // offers nothing. Surah 1 stays downloaded, since its file does not depend on the source.
    EXPECT_EQ(local[5].download, SurahDownload::none);
    EXPECT_EQ(local[6].download, SurahDownload::none);
}

TEST(AudioDownloadsScreenView, ReciterNameTakesAtMostTwoLinesUnderThePicture) {
    QFont font;
    font.setPixelSize(12);
    const double width = ReciterPickerItem::kWidth;
    EXPECT_EQ(nameLines(QStringLiteral("Ali"), font, width), QStringList{QStringLiteral("Ali")});
    const QStringList two = nameLines(QStringLiteral("Fixture Reciter"), font, width);
    ASSERT_EQ(two.size(), 2);
    // Joining the lines with a space gives the name back, so the break falls between the words and
    // loses no text.
    EXPECT_EQ(two.join(u' '), QStringLiteral("Fixture Reciter"));
    const QStringList cut =
        nameLines(QStringLiteral("Abdurrahman Muhammad ibn Abdullah ibn Ibrahim al-Qari"), font, width);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[1].endsWith(QChar(0x2026)));
    // The line ends in an ellipsis, and the width is measured with it included, so the cut must
    // leave room for that character.
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(cut[1]), width);
}

// The page over the recitation harness (reciters 1 and 4 of hafs, 2 of warsh, 3 of hafs without a
// web source; every surah file of 1, 2 and 4 on disk but reciter 4's surah 2), with background
// downloads over the real downloader against a loopback server that is both reciter 1's source
// and the mirror.
class AudioDownloadsScreenTest : public ::testing::Test {
protected:
    // The chosen reciter outlives a page and a harness. Without the reset on both sides, a choice
    // made in one test would decide what the next one shows.
    void SetUp() override { lastChosenReciterId().reset(); }
    void TearDown() override {
        // The pages go first: they are children of the harness window and also owned by this
        // vector, so destroying the window first would delete them twice. They also use the
        // container that the harness holds.
        screens.clear();
        h.reset();
        lastChosenReciterId().reset();
    }

    void open(bool arabic = false, HarnessOptions options = {}) {
        options.reciterOneFolder = server.origin() + QStringLiteral("/r1/");
        // The factory uses h, which is assigned only after the harness is built, so the downloader
        // must not be asked for during that construction. It shares the harness's temporary
        // folder, so finished files land where the page looks for them.
        options.more.push_back(overrideFactory(fileDownloaderProvider, [this](Ref&) -> std::shared_ptr<FileDownloader> {
            DownloaderOptions o;
            // A retry waits just 10 ms, so the test of a surah that fails everywhere can reach the
            // failed state within its waiting time.
            o.retryDelayMs = 10;
            o.progressIntervalMs = 0;
            const QString root = h->rec.dir.path();
            return std::make_shared<FileDownloader>(client, root, QDir(root).filePath(QStringLiteral("tasks.json")),
                                                    SystemClock::instance(), o);
        }));
        h = std::make_unique<ViewHarness>(arabic, std::move(options));
        (void)h->container().read(backgroundRecitationsProvider);
        // The downloads must be running before a page opens or a row is clicked, so the start is
        // awaited here.
        testing::awaitFuture(h->container().read(backgroundDownloadsProvider).start());
    }

    // A new page as the router makes it, inside the look, filling the window.
    AudioDownloadsScreen* openScreen() {
        registerAudioDownloadsScreen();
        RouteMatch match;
        match.screen = QStringLiteral("AudioDownloadsScreen");
        auto* screen = qobject_cast<AudioDownloadsScreen*>(ScreenRegistry::build(match, h->container()));
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(screen, nullptr);
        auto* look = new LookTheme(screen, h->window.get());
        look->resize(h->window->size());
        look->show();
        // The vector owns the look and with it the page inside, so the returned pointer is good
        // until closeScreens or TearDown.
        screens.emplace_back(look);
        // Returns once loading is over, so tests can use the picker, header and rows at once. A
        // test of the loading phase has to build the page itself.
        EXPECT_TRUE(spinUntil([screen] { return screen->phase() != AudioDownloadsScreen::Phase::loading; }));
        return screen;
    }
    void closeScreens() { screens.clear(); }

    // Answers for every surah file of reciter 1 at the mirror that never end, so tasks stay live.
    void stallMirror() {
        for (qint64 n = 1; n <= 114; ++n) {
            const QString path = QStringLiteral("/mirror/sources/recitations/r1/") + surahFileName(n);
            server.setFile(path, QByteArray(4096, 'a'));
            // The server stops after 0 bytes of the body. The request neither ends nor fails, so a
            // task stays live until a test pauses or cancels it.
            server.setStallAfter(path, 0);
        }
    }
    // Writes a surah file straight to disk, past the downloader, and replaces one that is there.
    // An empty file is enough to count as on the device.
    void touch(qint64 reciter, qint64 surah, const QByteArray& bytes = {}) {
        AudioFiles& files = h->container().read(audioFilesProvider);
        QDir().mkpath(files.folderOf(reciter));
        QFile file(files.fileFor(reciter, surah));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives null for a reciter without a picture in the picker.
    ReciterPickerItem* item(AudioDownloadsScreen* s, qint64 id) {
        for (ReciterPickerItem* i : s->picker()->items())
            if (i->reciter().id == id) return i;
        return nullptr;
    }
    // Page and header must agree. Asking for both keeps a wait going until the header has caught
    // up with the page.
    static bool showsReciter(AudioDownloadsScreen* s, qint64 id) {
        return s->shown() && s->shown()->id == id && s->header() && s->header()->view().reciter.id == id;
    }
    AlertDialog* openDialog() {
        AlertDialog* found = nullptr;
        // A dialog that was answered may still exist for a while as a hidden child, so the visible
        // one is looked for and not just the first with this name.
        for (AlertDialog* d : h->window->findChildren<AlertDialog*>(QStringLiteral("confirm-delete-download")))
            if (d->isVisible()) found = d;
        return found;
    }
    // Asks to delete surah `n` through its row and answers the dialog.
    void answerDeletion(AudioDownloadsScreen* s, qint64 n, bool yes) {
        s->row(n)->statusButton()->click();
        ASSERT_TRUE(spinUntil([this] { return openDialog() != nullptr; }));
        AlertDialog* dialog = openDialog();
        // Button 0 declines and button 1 confirms.
        dialog->buttons()[yes ? 1 : 0]->click();
        // Callers look at the file right after this returns, so the deletion has to be through by
        // then.
        h->settle();
    }

    // The order of these members matters. The mirror's initializer asks the server for its origin,
    // and the downloader made for the harness uses the client, so server and client come before
    // them.
    HttpTestServer server;
    QtHttpClient client;
    // Only the origin differs from the built-in mirror, so requests keep its usual paths and
    // arrive at the loopback server.
    ScopedPackMirror mirror{[this] {
        PackMirror m = PackMirror::builtIn();
        m.origin = server.origin();
        return m;
    }()};
    std::unique_ptr<ViewHarness> h;
    std::vector<std::unique_ptr<QWidget>> screens;
};

TEST_F(AudioDownloadsScreenTest, ShowsTheCurrentReciterAtFirstAndThePlayingOneWhileOnePlays) {
    open();
    AudioDownloadsScreen* s = openScreen();
    EXPECT_TRUE(showsReciter(s, 1));
    EXPECT_TRUE(item(s, 1)->shown());
    // The header counts the files on the device only.
    EXPECT_EQ(s->header()->count()->text(), QStringLiteral("On this device: 4 / 114"));
    // Reciter 2 starts to play while the page is open and nothing was chosen, so the page must
    // follow without being reopened.
    h->player().show({.reciterId = [] { return std::optional<qint64>(2); }, .active = true});
    EXPECT_TRUE(spinUntil([s] { return showsReciter(s, 2); }));
    EXPECT_TRUE(item(s, 2)->shown());
    EXPECT_FALSE(item(s, 1)->shown());
}

TEST_F(AudioDownloadsScreenTest, ChosenReciterIsKeptAcrossReopeningAndAVanishedOneFallsBack) {
    open();
    AudioDownloadsScreen* s = openScreen();
    // Taken before the click, so the later comparison shows that choosing a reciter to look at
    // starts no playback.
    const int plays = int(h->player().plays.size());
    item(s, 4)->click();
    ASSERT_TRUE(spinUntil([s] { return showsReciter(s, 4); }));
    // Nothing is stored and the player is not touched.
    EXPECT_EQ(h->rec.settings().state().reciterId, 1);
    EXPECT_EQ(h->player().plays.size(), plays);
    EXPECT_EQ(lastChosenReciterId(), 4);
    closeScreens();

    // Reciter 2 now plays, yet the reopened page shows 4: the remembered choice comes before the
    // player.
    h->player().show({.reciterId = [] { return std::optional<qint64>(2); }, .active = true});
    EXPECT_TRUE(showsReciter(openScreen(), 4));
    closeScreens();

    // No reciter has id 99, so the page falls back to the playing reciter 2, and not to the saved
    // reciter 1.
    lastChosenReciterId() = 99;
    EXPECT_TRUE(showsReciter(openScreen(), 2));
}

TEST_F(AudioDownloadsScreenTest, WarshEditionPutsTheWarshGroupFirstAndNotesTheOthers) {
    open(true);
    // Set before the page opens, so that its first grouping already has the warsh edition.
    h->rec.setEdition(MushafEdition::warsh);
    AudioDownloadsScreen* s = openScreen();
    ASSERT_NE(s->picker(), nullptr);
    EXPECT_EQ(readingsOf(s->picker()->groups()), (QList<Riwaya>{Riwaya::warsh, Riwaya::hafs}));
    const QList<QLabel*> notes = s->picker()->findChildren<QLabel*>(QStringLiteral("listen-reading-note"));
    // There are two groups but one note, since the group of the open reading has none.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0]->text(), QStringLiteral("لا يتابعها المصحف المفتوح لاختلاف ترقيم الآيات، ولا تُحتسب في الختمة."));
    // One button per reciter for screen readers: its title and its reading.
    EXPECT_EQ(item(s, 2)->accessibleName(), QStringLiteral("قارئ 2 • مرتل, رواية ورش عن نافع"));
    EXPECT_EQ(s->layoutDirection(), Qt::RightToLeft);
    // The Arabic page writes its numbers in Arabic-Indic digits: the same 4 of 114 as in the
    // English test.
    EXPECT_EQ(s->header()->count()->text(), QStringLiteral("محملة على الجهاز: ٤ / ١١٤"));
}

TEST_F(AudioDownloadsScreenTest, DownloadAllIsDisabledWithEverySurahAndGivesWayToPauseAndCancelOnceTasksLive) {
    open();
    // With answers that never end, the queued tasks stay live long enough to check the buttons and
    // spinners.
    stallMirror();
    for (qint64 n = 1; n <= 114; ++n) touch(1, n);
    AudioDownloadsScreen* s = openScreen();
    ListenHeader* header = s->header();
    EXPECT_TRUE(header->downloadAll()->isVisibleTo(s));
    EXPECT_FALSE(header->downloadAll()->isEnabled());
    EXPECT_FALSE(header->toggle()->isVisibleTo(s));
    closeScreens();

    // Surahs 1 to 4 stay on disk, so "Download all" has 110 left to queue. The files are removed
    // while no page is open, and the next page finds the new state.
    for (qint64 n = 5; n <= 114; ++n) QFile::remove(h->container().read(audioFilesProvider).fileFor(1, n));
    s = openScreen();
    ASSERT_TRUE(s->header()->downloadAll()->isEnabled());
    s->header()->downloadAll()->click();
    ASSERT_TRUE(spinUntil([s] { return s->header()->view().action == HeaderAction::pause; }));
    // The earlier pointer belonged to the closed page, so the header is fetched again.
    header = s->header();
    EXPECT_FALSE(header->downloadAll()->isVisibleTo(s));
    EXPECT_TRUE(header->toggle()->isVisibleTo(s));
    EXPECT_EQ(header->toggle()->text(), QStringLiteral("Pause"));
    EXPECT_EQ(header->cancel()->toolTip(), QStringLiteral("Cancel"));
    EXPECT_TRUE(s->row(5)->spinner()->isVisibleTo(s));
    EXPECT_EQ(s->row(5)->spinner()->accessibleName(), QStringLiteral("Downloading surah 5"));
    EXPECT_FALSE(s->row(5)->statusButton()->isVisibleTo(s));
    EXPECT_EQ(s->row(4)->view().download, SurahDownload::downloaded);  // never queued

    // Paused and parked tasks keep the spinner; the toggle resumes them.
    header->toggle()->click();
    ASSERT_TRUE(spinUntil([s] { return s->header()->view().action == HeaderAction::resume; }));
    EXPECT_EQ(header->toggle()->text(), QStringLiteral("Resume"));
    EXPECT_TRUE(s->row(5)->spinner()->isVisibleTo(s));
    EXPECT_TRUE(s->row(114)->spinner()->isVisibleTo(s));
    header->toggle()->click();
    ASSERT_TRUE(spinUntil([s] { return s->header()->view().action == HeaderAction::pause; }));

    // Cancelling drops the tasks without marking them as failed: row 5 goes back to downloadable,
    // and the header offers all the missing surahs again.
    header->cancel()->click();
    ASSERT_TRUE(spinUntil([s] { return s->header()->view().action == HeaderAction::downloadAll; }));
    EXPECT_TRUE(s->header()->downloadAll()->isVisibleTo(s));
    EXPECT_EQ(s->row(5)->view().download, SurahDownload::downloadable);
    EXPECT_EQ(s->row(5)->statusButton()->toolTip(), QStringLiteral("Download surah 5"));
}

TEST_F(AudioDownloadsScreenTest, SurahQueuedFromItsRowLandsAndShowsAsDownloaded) {
    open();
    // The file is served at the mirror's path only; reciter 1's own folder on the server does not
    // have it.
    server.setFile(QStringLiteral("/mirror/sources/recitations/r1/005.mp3"), QByteArray(8192, 'x'));
    AudioDownloadsScreen* s = openScreen();
    ASSERT_EQ(s->row(5)->view().download, SurahDownload::downloadable);
    s->row(5)->statusButton()->click();
    ASSERT_TRUE(spinUntil([s] { return s->row(5)->view().download == SurahDownload::downloaded; }));
    // The full 8192 bytes show that the row turns to downloaded with the complete file in place,
    // and the header goes from 4 to 5.
    EXPECT_EQ(QFileInfo(h->container().read(audioFilesProvider).fileFor(1, 5)).size(), 8192);
    EXPECT_EQ(s->header()->count()->text(), QStringLiteral("On this device: 5 / 114"));
    EXPECT_EQ(s->row(5)->statusButton()->toolTip(), QStringLiteral("Surah 5 is downloaded. Delete it"));
}

TEST_F(AudioDownloadsScreenTest, SurahFailingAtEveryAddressOffersARetry) {
    open();
    AudioDownloadsScreen* s = openScreen();
    s->row(6)->statusButton()->click();  // neither the mirror nor the source has it
    ASSERT_TRUE(spinUntil([s] { return s->row(6)->view().download == SurahDownload::failed; }));
    EXPECT_EQ(s->row(6)->statusButton()->iconName(), QStringLiteral("error_outline"));
    EXPECT_EQ(s->row(6)->statusButton()->toolTip(), QStringLiteral("Retry downloading surah 6"));
    EXPECT_EQ(s->header()->view().action, HeaderAction::downloadAll);  // a failed record is not live
}

TEST_F(AudioDownloadsScreenTest, TappingThePlayingRowPausesAndResumesAndAnotherRowStartsThatSurah) {
    open();
    // Playback starts before the page is built, so its first view must already show the playing
    // row.
    h->rec.play(1);
    AudioDownloadsScreen* s = openScreen();
    // This pointer is kept through all the state changes below, so the page has to update its rows
    // in place and not replace them.
    ListenSurahRow* first = s->row(1);
    ASSERT_TRUE(first->view().current);
    ASSERT_TRUE(first->view().playing);
    EXPECT_EQ(first->listenButton()->iconName(), QStringLiteral("pause_circle"));
    EXPECT_EQ(first->listenButton()->toolTip(), QStringLiteral("Pause"));
    EXPECT_EQ(first->leading()->accessibleName(), QStringLiteral("Now playing"));
    EXPECT_EQ(s->row(2)->listenButton()->toolTip(), QStringLiteral("Listen to surah Surah 2"));
    // Only the verse is given; the reciter, the surah and the playing state stay, so row 1 is
    // still current and gains the verse number.
    h->player().show({.ayah = [] { return std::optional<qint64>(3); }});
    ASSERT_TRUE(spinUntil([first] { return first->view().ayah == 3; }));
    EXPECT_EQ(first->subtitle()->text(), QStringLiteral("Now playing | 3"));
    EXPECT_FALSE(first->subtitle()->isHidden());
    EXPECT_TRUE(s->row(2)->subtitle()->isHidden());

    // Pausing goes through the row's surface and resuming through its button, so both ways of
    // toggling are covered.
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([first] { return first->view().current && !first->view().playing; }));
    EXPECT_EQ(first->listenButton()->iconName(), QStringLiteral("play_circle_outlined"));
    first->listenButton()->click();
    ASSERT_TRUE(spinUntil([first] { return first->view().playing; }));

    // The count is taken before the click because earlier plays are in the list too; the wait ends
    // when a new one is added.
    const qsizetype plays = h->player().plays.size();
    QTest::mouseClick(s->row(2), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([this, plays] { return h->player().plays.size() > plays; }));
    const RecordingController::Play& play = h->player().plays.last();
    EXPECT_EQ(play.surah, 2);
    ASSERT_TRUE(play.request.reciter.has_value());
    EXPECT_EQ(play.request.reciter->id, 1);
    EXPECT_EQ(play.request.from, std::nullopt);  // from the surah's beginning
}

TEST_F(AudioDownloadsScreenTest, PlayingAReciterOfAnotherReadingLeavesThatReadingsSavedReciter) {
    open();
    AudioDownloadsScreen* s = openScreen();
    item(s, 2)->click();
    ASSERT_TRUE(spinUntil([s] { return showsReciter(s, 2); }));
    QTest::mouseClick(s->row(1), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([this] { return h->rec.state().active && h->rec.state().reciterId == 2; }));
    // The open edition is hafs and reciter 2 reads warsh, so the recitation counts as foreign. It
    // plays, but neither the reciter saved for warsh nor the current reciter 1 may change.
    EXPECT_TRUE(h->rec.state().foreign);
    EXPECT_FALSE(h->rec.settings().state().riwayaReciters.contains(Riwaya::warsh));
    EXPECT_EQ(h->rec.settings().state().reciterId, 1);
    EXPECT_TRUE(spinUntil([s] { return s->row(1)->view().current; }));
}

TEST_F(AudioDownloadsScreenTest, DeclinedDeletionKeepsTheFileAndAcceptedOneRemovesIt) {
    open();
    // Replaces the fixture's file for surah 3, so the count on the device is still 4 before the
    // deletion.
    touch(1, 3, QByteArray(2'500'000, 'z'));
    AudioDownloadsScreen* s = openScreen();
    const QString file = h->container().read(audioFilesProvider).fileFor(1, 3);
    answerDeletion(s, 3, false);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(s->row(3)->view().download, SurahDownload::downloaded);

    answerDeletion(s, 3, true);
    EXPECT_FALSE(QFileInfo::exists(file));
    // The file is gone at once, but the row learns of it through the event loop, so this is waited
    // for and not checked directly.
    ASSERT_TRUE(spinUntil([s] { return s->row(3)->view().download == SurahDownload::downloadable; }));
    EXPECT_EQ(s->row(3)->statusButton()->iconName(), QStringLiteral("download"));
    EXPECT_EQ(s->header()->count()->text(), QStringLiteral("On this device: 3 / 114"));
}

TEST_F(AudioDownloadsScreenTest, DeletionThatFailsSaysSoAndLeavesTheRow) {
    open(true);
    AudioDownloadsScreen* s = openScreen();
    const QString file = h->container().read(audioFilesProvider).fileFor(1, 2);
    // The dialog is opened and answered by hand here, because the file has to be swapped between
    // the two steps.
    s->row(2)->statusButton()->click();
    ASSERT_TRUE(spinUntil([this] { return openDialog() != nullptr; }));
    // Meanwhile something else holds the name: it can no longer be removed as a file.
    ASSERT_TRUE(QFile::remove(file));
    // The folder takes the file's name and has a folder inside it. QFile::remove does not remove a
    // directory, so the deletion fails.
    ASSERT_TRUE(QDir().mkpath(QDir(file).filePath(QStringLiteral("held"))));
    openDialog()->buttons()[1]->click();
    ASSERT_TRUE(spinUntil([this] { return h->window->findChild<SnackBar*>(QStringLiteral("listen-delete-failed")); }));
    EXPECT_EQ(h->window->findChild<SnackBar*>(QStringLiteral("listen-delete-failed"))->message(),
              QStringLiteral("تعذر حذف السورة"));
    EXPECT_TRUE(QFileInfo(file).isDir());
    // The row must not claim that the surah is gone after a failed deletion.
    EXPECT_EQ(s->row(2)->view().download, SurahDownload::downloaded);
}

TEST_F(AudioDownloadsScreenTest, ReciterWithoutWebSourceOffersNoDownloadButDeletesItsFiles) {
    open();
    // Reciter 3 gets a single file, so row 1 has something to delete and row 2 has neither a file
    // nor a source.
    touch(3, 1);
    AudioDownloadsScreen* s = openScreen();
    item(s, 3)->click();
    ASSERT_TRUE(spinUntil([s] { return showsReciter(s, 3); }));
    EXPECT_FALSE(s->header()->downloadAll()->isVisibleTo(s));
    EXPECT_FALSE(s->header()->toggle()->isVisibleTo(s));
    EXPECT_FALSE(s->row(2)->statusButton()->isVisibleTo(s));
    EXPECT_FALSE(s->row(2)->spinner()->isVisibleTo(s));
    ASSERT_TRUE(s->row(1)->statusButton()->isVisibleTo(s));
    answerDeletion(s, 1, true);
    EXPECT_FALSE(h->container().read(audioFilesProvider).exists(3, 1));
    // Without a source the row ends at none and not at downloadable: once deleted, the surah
    // cannot be fetched again.
    EXPECT_TRUE(spinUntil([s] { return s->row(1)->view().download == SurahDownload::none; }));
}

TEST_F(AudioDownloadsScreenTest, PageWithoutAnyReciterSaysSoUnderItsTopBar) {
    // Both languages run in one test, so the loop does the work of TearDown itself at the end of
    // each round, again pages before harness.
    for (const bool arabic : {false, true}) {
        HarnessOptions options;
        options.more.push_back(
            overrideFactory(allRecitersProvider, [](Ref&) { return readyFuture(QList<ReciterRow>{}); }));
        open(arabic, std::move(options));
        registerAudioDownloadsScreen();
        RouteMatch match;
        match.screen = QStringLiteral("AudioDownloadsScreen");
        // Built by hand because openScreen waits until loading is over, and the loading phase is
        // what is checked first.
        auto* screen = qobject_cast<AudioDownloadsScreen*>(ScreenRegistry::build(match, h->container()));
        ASSERT_NE(screen, nullptr);
        screens.emplace_back(new LookTheme(screen, h->window.get()));
        // While the lists load: the bare progress page, without a top bar.
        EXPECT_EQ(screen->phase(), AudioDownloadsScreen::Phase::loading);
        EXPECT_EQ(screen->findChild<LookTopBar*>(), nullptr);
        screens.back()->show();
        ASSERT_TRUE(spinUntil([screen] { return screen->phase() == AudioDownloadsScreen::Phase::empty; }));
        ASSERT_NE(screen->findChild<LookTopBar*>(), nullptr);
        EXPECT_TRUE(ViewHarness::texts(screen->findChild<LookTopBar*>())
                        .contains(arabic ? QStringLiteral("الاستماع") : QStringLiteral("Listen")));
        auto* empty = screen->findChild<QLabel*>(QStringLiteral("listen-empty"));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->text(), arabic ? QStringLiteral("لا توجد تلاوات على هذا الجهاز بعد")
                                        : QStringLiteral("No recitations on this device yet"));
        // With no reciters the page has no picker and no rows, and its accessors give null, so a
        // caller has to check the phase or the pointer first.
        EXPECT_EQ(screen->picker(), nullptr);
        EXPECT_EQ(screen->row(1), nullptr);
        ViewHarness::keep(*h->window, arabic ? QStringLiteral("listen-empty-ar") : QStringLiteral("listen-empty-en"));
        screens.clear();
        h.reset();
    }
}

}  // namespace
}  // namespace norvex::audio_test
