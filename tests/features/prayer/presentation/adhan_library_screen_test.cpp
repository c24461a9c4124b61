/*
 * Runs the page of adhan recordings against a local mirror and a temporary folder, and checks
 * previews, downloads, choosing, deleting and the look of each row. LibraryHarness joins the real
 * downloader to the mirror and replaces only the player, with one that records its calls, so a
 * press on a row goes through the same download and install steps as in the app. The tests then
 * read the page's state, the files on disk and the recorded plays. Downloads need the event loop,
 * so their outcome is waited for, while changes on the page itself are checked right after the
 * press. The last test builds rows alone, without page or container.
 */
#include "features/prayer/presentation/adhan_library_screen.h"

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/snack_bar.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/presentation/adhan_library_row.h"
#include "features/prayer/presentation/muezzin_avatar.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/prayer/services/adhan_fixture.h"
#include "features/prayer/services/prayer_native.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::spinUntil;

// An adhan player that plays until told to stop; every play is recorded.
class RecordingNative final : public PrayerNative {
public:
    // One entry for each call, holding the sources it was given, so the number of entries is the
    // number of plays started.
    QList<QStringList> plays;
    QFuture<void> play(const QStringList& sources, const QString&, const QString&, bool, double) override {
        plays.append(sources);
        // Nothing ends the playing by itself, so a test that finds it ended knows that something
        // asked for a stop.
        setPlaying(true);
        return QtFuture::makeReadyFuture();
    }
};

// Everything a test of the page needs, built in the order it is used: the mirror and preferences,
// the downloader, the container that holds them, then the window and the page.
struct LibraryHarness {
    // `prepare` changes the mirror before the page first asks it anything.
    explicit LibraryHarness(bool arabic, bool emptyCatalogue = false,
                            const std::function<void(testing::AdhanMirror&)>& prepare = {}) {
        // Declared after the mirror and so destroyed before it; while it lives the page finds no
        // muezzins.
        if (emptyCatalogue) catalogue.emplace(AdhanCatalog{});
        if (prepare) prepare(mirror);
        // The language goes into the stored preferences here and to the kit window below, both
        // from the one flag, so that texts and layout agree.
        prefs->setString(u"settings.language"_s, arabic ? u"ar"_s : u"en"_s);
        // The recordings and the list of running tasks both stay in the temporary folder, so no
        // harness sees the downloads of another.
        downloader = std::make_shared<FileDownloader>(client, dir.path(), dir.filePath(u"download_tasks.json"_s));
        // The pack root and the downloader are given the same folder. That is why a finished
        // download, or a file put there by install(), is found as installed.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
            overrideValue(packRootProvider, dir.path()), overrideValue(fileDownloaderProvider, downloader),
            overrideFactory(prayerNativeProvider,
                            [](Ref&) { return std::shared_ptr<PrayerNative>(std::make_shared<RecordingNative>()); })});
        // The downloads service has to be running before the page is built, since the page can ask
        // it for tasks from the start.
        awaitFuture(container->read(backgroundDownloadsProvider).start());
        window = test::kitWindow({.arabic = arabic, .size = {760, 900}});
        window->show();
        // Owned by the window; the harness keeps only a plain pointer to it.
        screen = new AdhanLibraryScreen(*container, window.get());
        screen->resize(window->size());
        screen->show();
        testing::spinFor(30);
    }
    // The page reads the container, so the window goes first, and events still waiting are handled
    // while the container is there.
    ~LibraryHarness() {
        window.reset();
        QCoreApplication::processEvents();
    }

    AdhanDownloads& adhan() { return container->read(adhanDownloadsProvider); }
    BackgroundDownloads& downloads() { return container->read(backgroundDownloadsProvider); }
    // The cast holds because the override above makes a RecordingNative and nothing else.
    RecordingNative& native() { return static_cast<RecordingNative&>(container->read(prayerNativeProvider)); }
    AdhanLibraryRow* row(const QString& id) { return screen->findChild<AdhanLibraryRow*>(u"adhan-row-"_s + id); }
    // Two buttons of a row can carry one key, the play button and the spinner that stands in for
    // it, so the visible one is the one meant. Null says that no such button is shown, which some
    // tests check for.
    QAbstractButton* button(const QString& key) {
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>(key))
            if (b->isVisible()) return b;
        return nullptr;
    }
    // ASSERT_NE leaves only this helper when the button is missing: the failure is recorded, and
    // the test that called it goes on.
    void press(const QString& key) {
        QAbstractButton* b = button(key);
        ASSERT_NE(b, nullptr) << key.toStdString();
        b->click();
    }
    QString installedPath(const QString& file) const { return dir.filePath(u"adhan/"_s + file); }
    // Writes the mirror's own bytes to where a download would put them, without any transfer. The
    // refresh is needed because files that appear on disk by themselves are not known to the
    // downloads service yet.
    void install(const QString& muezzin) {
        for (const QString& file : AdhanCatalog::current().filesOf(muezzin))
            testing::writeFileBytes(installedPath(muezzin + u'/' + file), mirror.files.value(muezzin + u'/' + file));
        awaitFuture(adhan().refresh());
    }

    // Members are destroyed from the last to the first, so the folder, the mirror and the client
    // outlive the downloader and the container that use them.
    QTemporaryDir dir;
    testing::AdhanMirror mirror;
    std::optional<ScopedAdhanCatalog> catalogue;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    QtHttpClient client;
    std::shared_ptr<FileDownloader> downloader;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    AdhanLibraryScreen* screen = nullptr;
};

TEST(AdhanLibraryScreenTest, PreviewingAMuezzinNotInstalledDownloadsQuietlyThenPlays) {
    for (const bool arabic : {false, true}) {
        LibraryHarness h(arabic);
        h.install(u"second_voice"_s);
        // The other muezzin's preview plays meanwhile.
        h.press(u"adhan-play-second_voice"_s);
        // An installed recording plays within the press, with no wait.
        ASSERT_EQ(h.native().plays.size(), 1);
        EXPECT_EQ(h.screen->playingId(), u"second_voice"_s);
        EXPECT_EQ(h.button(u"adhan-play-second_voice"_s)->toolTip(),
                  arabic ? u"معاينة صوت ثان"_s : u"Preview Second Voice"_s);

        // Slowly, so the spinner can be seen and pressed.
        h.mirror.server.setChunking(2000, 30);
        // second_voice is still playing here; a pending download does not stop it, only the start
        // of the next play does.
        h.press(u"adhan-play-first_voice"_s);
        EXPECT_EQ(h.screen->pendingId(), u"first_voice"_s);
        EXPECT_TRUE(h.row(u"first_voice"_s)->inputs().pending);
        // The key is the same as that of the play button, so the cast shows that the spinner has
        // taken its place.
        auto* spinner = qobject_cast<PendingPreviewButton*>(h.button(u"adhan-play-first_voice"_s));
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->toolTip(), arabic ? u"إلغاء تنزيل صوت أول"_s : u"Cancel downloading First Voice"_s);
        // Pressed again: the quiet download is cancelled and the spinner goes.
        ASSERT_TRUE(spinUntil([&] { return !h.adhan().tasksOf(u"first_voice"_s).isEmpty(); }));
        // The group sets a preview's download apart from one the user asked for, which is what
        // keeps it quiet.
        EXPECT_EQ(h.downloads().records().value(u"adhan-first_voice-full.m4a"_s).task.group, u"adhan-preview"_s);
        h.press(u"adhan-play-first_voice"_s);
        // Checked without a wait: cancelling clears the pending mark and the tasks within the
        // press.
        EXPECT_EQ(h.screen->pendingId(), std::nullopt);
        EXPECT_TRUE(h.adhan().tasksOf(u"first_voice"_s).isEmpty());
        EXPECT_FALSE(h.row(u"first_voice"_s)->inputs().pending);

        // Again, to its end: installed, it plays by itself, stopping the other.
        h.mirror.server.setChunking(64 * 1024, 0);
        h.press(u"adhan-play-first_voice"_s);
        // The count goes from 1 to 2, so the cancelled attempt has not led to a play of its own.
        ASSERT_TRUE(spinUntil([&] { return h.native().plays.size() == 2; }));
        // The source is the file in the folder and not an address on the mirror: playing starts
        // only from an installed recording.
        EXPECT_EQ(h.native().plays.last(), QStringList{h.installedPath(u"first_voice/full.m4a"_s)});
        EXPECT_EQ(h.screen->playingId(), u"first_voice"_s);
        EXPECT_EQ(h.screen->pendingId(), std::nullopt);
        EXPECT_TRUE(h.adhan().isInstalled(u"first_voice"_s));
        EXPECT_TRUE(h.native().lastStop().isValid());
    }
}

TEST(AdhanLibraryScreenTest, AFailedQuietDownloadShowsTheMessageWithTryAgain) {
    for (const bool arabic : {false, true}) {
        LibraryHarness h(arabic);
        // The list of checksums is refused, so the download fails before any recording is
        // accepted. The first press uses this failure up, and the second attempt gets through.
        h.mirror.server.failNext(h.mirror.path(u"SHA256SUMS"_s), 503);
        h.press(u"adhan-play-first_voice"_s);
        ASSERT_TRUE(spinUntil([&] { return h.window->findChild<SnackBar*>(u"adhan-library-failure"_s) != nullptr; }));
        SnackBar* bar = h.window->findChild<SnackBar*>(u"adhan-library-failure"_s);
        EXPECT_EQ(bar->message(), arabic ? u"تعذّر تنزيل «صوت أول»"_s : u"Couldn’t download “First Voice”"_s);
        // After a failure the row must not go on showing the spinner, though its phase says what
        // happened.
        EXPECT_EQ(h.screen->pendingId(), std::nullopt);
        EXPECT_EQ(h.row(u"first_voice"_s)->inputs().state.phase, AdhanPhase::failed);
        ASSERT_NE(bar->actionButton(), nullptr);
        bar->actionButton()->click();
        // The action of the message starts the same preview again, so the muezzin is pending at
        // once.
        EXPECT_EQ(h.screen->pendingId(), u"first_voice"_s);
        // One play in all: the failed attempt gave none, and the second plays when its download
        // ends.
        ASSERT_TRUE(spinUntil([&] { return h.native().plays.size() == 1; }));
    }
}

TEST(AdhanLibraryScreenTest, ChoosingAPackNotInstalledSelectsItAtOnceAndDownloadsIt) {
    for (const bool arabic : {false, true}) {
        LibraryHarness h(arabic);
        EXPECT_TRUE(h.row(u"first_voice"_s)->inputs().selected);  // the catalogue's first is the default
        h.press(u"adhan-select-second_voice"_s);
        // The choice is stored before the download has finished, so it does not depend on the
        // transfer succeeding.
        EXPECT_EQ(h.container->read(prayerSettingsProvider).state().muezzin, u"second_voice"_s);
        EXPECT_TRUE(h.row(u"second_voice"_s)->inputs().selected);
        EXPECT_FALSE(h.row(u"first_voice"_s)->inputs().selected);
        // The row now chosen has no visible select button, and button() passes over hidden ones.
        EXPECT_EQ(h.button(u"adhan-select-second_voice"_s), nullptr);
        // A small download can end between two looks at it, so being installed already counts as
        // having started. Waiting for a task alone could miss it.
        ASSERT_TRUE(spinUntil([&] {
            return !h.adhan().tasksOf(u"second_voice"_s).isEmpty() || h.adhan().isInstalled(u"second_voice"_s);
        }));
        ASSERT_TRUE(spinUntil([&] { return h.adhan().isInstalled(u"second_voice"_s); }));
        // Choosing downloads without playing; only a preview plays by itself at the end.
        EXPECT_TRUE(h.native().plays.isEmpty());
    }
}

TEST(AdhanLibraryScreenTest, RowsShowTheirStateInTheInterfaceDigits) {
    for (const bool arabic : {false, true}) {
        LibraryHarness h(arabic);
        h.install(u"first_voice"_s);
        testing::spinFor(30);
        const qint64 bytes = h.adhan().stateOf(u"first_voice"_s).installedBytes;
        // A state made by hand, so the text does not depend on the size of the fixture's files:
        // 1,234,567 bytes are shown with one decimal, 1.2 MB, and the Arabic text has its own
        // digits and decimal sign.
        const QString text = adhanLibraryStateText({AdhanPhase::installed, 0, 1'234'567}, arabic);
        EXPECT_EQ(text, arabic ? u"محمّل · ١٫٢ MB"_s : u"Downloaded · 1.2 MB"_s);
        // The fraction is rounded and not cut off: 0.426 is 42.6 percent and shows as 43.
        EXPECT_EQ(adhanLibraryStateText({AdhanPhase::downloading, 0.426, 0}, arabic),
                  arabic ? u"جاري التحميل… ٤٣٪"_s : u"Downloading… 43٪"_s);
        EXPECT_GT(bytes, 0);
        // The two rows differ only in being installed, and so one offers to delete and the other
        // to download.
        EXPECT_NE(h.button(u"adhan-delete-first_voice"_s), nullptr);
        EXPECT_NE(h.button(u"adhan-download-second_voice"_s), nullptr);
    }
}

TEST(AdhanLibraryScreenTest, AMissingPortraitShowsTheFirstLetterAndAnInstalledOneShows) {
    for (const bool arabic : {false, true}) {
        // The failure has to be set up before the page exists, because it may ask for the
        // portraits as soon as it is built.
        LibraryHarness h(arabic, false, [](testing::AdhanMirror& m) {
            m.server.failNext(m.path(u"second_voice/photo.jpg"_s), 404, -1);
        });
        h.install(u"first_voice"_s);
        auto* missing = h.row(u"second_voice"_s)->findChild<MuezzinAvatar*>();
        ASSERT_NE(missing, nullptr);
        // The letter comes from the name in the interface's language: S of Second Voice, or the
        // first letter of the Arabic name.
        EXPECT_EQ(missing->initial(), arabic ? u"ص"_s : u"S"_s);
        auto* shown = h.row(u"first_voice"_s)->findChild<MuezzinAvatar*>();
        ASSERT_TRUE(spinUntil([&] { return shown->hasPicture(); }));
        // The avatar's object name tells what it shows, a photo or an initial, and changes when
        // the picture arrives.
        EXPECT_EQ(shown->objectName(), u"muezzin-photo-first_voice"_s);
        // Gives a picture that should not come the time to come; without the wait the next check
        // could pass merely by being early.
        testing::spinFor(200);
        EXPECT_FALSE(missing->hasPicture());
        EXPECT_EQ(missing->objectName(), u"muezzin-initial-second_voice"_s);
    }
}

TEST(AdhanLibraryScreenTest, AnEmptyCatalogueShowsTheIntroductionAndOneMutedLine) {
    for (const bool arabic : {false, true}) {
        LibraryHarness h(arabic, true);
        auto* line = h.screen->findChild<KitLabel*>(u"adhan-library-empty"_s);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), arabic ? u"لا تتوفر تسجيلات أذان في هذا الإصدار."_s
                                       : u"No adhan recordings are available in this version."_s);
        // The introduction stays, so the page has its heading text even with no rows under it.
        EXPECT_NE(h.screen->findChild<KitLabel*>(u"adhan-library-intro"_s), nullptr);
        EXPECT_TRUE(h.screen->findChildren<AdhanLibraryRow*>().isEmpty());
    }
}

TEST(AdhanLibraryScreenTest, DeletingAsksFirstAndClosingThePageStopsItsPreview) {
    for (const bool arabic : {false, true}) {
        auto h = std::make_unique<LibraryHarness>(arabic);
        h->install(u"first_voice"_s);
        // Looks for a visible dialog, since one that was closed can still be among the window's
        // children when the second is opened.
        const auto dialog = [&]() -> AlertDialog* {
            for (AlertDialog* d : h->window->findChildren<AlertDialog*>())
                if (d->isVisible()) return d;
            return nullptr;
        };
        h->press(u"adhan-delete-first_voice"_s);
        ASSERT_TRUE(spinUntil([&] { return dialog() != nullptr; }));
        dialog()->buttons()[0]->click();  // Cancel
        // A deletion would run through the event loop, so it is given time before the recording is
        // found still there.
        testing::spinFor(50);
        EXPECT_TRUE(h->adhan().isInstalled(u"first_voice"_s));
        h->press(u"adhan-delete-first_voice"_s);
        ASSERT_TRUE(spinUntil([&] { return dialog() != nullptr; }));
        dialog()->buttons()[1]->click();  // Delete
        ASSERT_TRUE(spinUntil([&] { return !h->adhan().isInstalled(u"first_voice"_s); }));
        // The muezzin's whole folder is gone, not only its files.
        EXPECT_FALSE(QFileInfo::exists(h->installedPath(u"first_voice"_s)));

        h->install(u"second_voice"_s);
        h->press(u"adhan-play-second_voice"_s);
        // Taken before the page is deleted; the player belongs to the container, so the reference
        // stays good afterwards.
        RecordingNative& native = h->native();
        ASSERT_TRUE(native.playing());
        // Only the page goes, while the container and the player live on, so the stop has to come
        // from the page's own destruction. Qt takes the deleted page off the window's children,
        // and the harness later closes a window without it.
        delete h->screen;
        EXPECT_FALSE(native.playing());
    }
}

TEST(AdhanLibraryRowTest, EachPhaseHasItsActionAndOnlyTransfersShowTheBar) {
    const testing::AdhanMirror mirror;
    struct Case {
        const char* name;
        AdhanState state;
        bool selected, playing, pending;
        QString actionKey;
        bool bar;
    };
    // Each phase has one action: idle downloads, a running transfer pauses, a paused one resumes,
    // a failed one retries, an installed one deletes. The bar shows for the running and the
    // paused, because both have a part done, 0.4 and 0.6 here.
    const Case cases[] = {
        {"idle", {AdhanPhase::idle, 0, 0}, true, false, false, u"adhan-download-first_voice"_s, false},
        {"pending", {AdhanPhase::downloading, 0.4, 0}, false, false, true, u"adhan-pause-first_voice"_s, true},
        {"paused", {AdhanPhase::paused, 0.6, 0}, false, false, false, u"adhan-resume-first_voice"_s, true},
        {"failed", {AdhanPhase::failed, 0, 0}, false, false, false, u"adhan-retry-first_voice"_s, false},
        {"playing", {AdhanPhase::installed, 0, 2'345'678}, true, true, false, u"adhan-delete-first_voice"_s, false},
    };
    for (const bool arabic : {false, true}) {
        auto window = test::kitWindow({.arabic = arabic, .size = {700, 560}});
        auto* column = new QVBoxLayout(window.get());
        QList<AdhanLibraryRow*> rows;
        for (const Case& c : cases) {
            auto* row = new AdhanLibraryRow({.muezzin = AdhanCatalog::current().muezzins.first(),
                                             .state = c.state,
                                             .selected = c.selected,
                                             .playing = c.playing,
                                             .pending = c.pending},
                                            {}, nullptr, window.get());
            column->addWidget(row);
            rows.append(row);
        }
        // The rows must be in a shown window before the checks, as isVisible() is false for a
        // child of a hidden one.
        window->show();
        testing::spinFor(30);
        // rows was filled in the order of cases, so one index serves both.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Case& c = cases[i];
            // Found by its key whether visible or not; the key itself changes with the phase.
            EXPECT_NE(rows[i]->findChild<QWidget*>(c.actionKey), nullptr) << c.name;
            EXPECT_EQ(rows[i]->findChild<ProgressLine*>()->isVisible(), c.bar) << c.name;
            EXPECT_EQ(rows[i]->findChild<QWidget*>(u"adhan-select-first_voice"_s)->isVisible(), !c.selected) << c.name;
            auto* spinner = rows[i]->findChild<PendingPreviewButton*>();
            EXPECT_EQ(spinner->isVisible(), c.pending) << c.name;
            // The spinner's ring shows the progress of the download, 0.4 as in the state, and is
            // read only where the spinner is visible.
            if (c.pending) {
                EXPECT_DOUBLE_EQ(spinner->ring()->value(), 0.4);
            }
            // While playing, the same button turns to stop, so its key stays and only the icon
            // changes.
            if (c.playing) {
                EXPECT_EQ(rows[i]->findChild<KitIconButton*>(u"adhan-play-first_voice"_s)->iconName(),
                          u"stop_circle"_s);
            }
        }
        // Pictures are saved only if this variable names a folder. Without it the test writes no
        // files, and its result does not depend on whether saving works.
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            window->grab().save(QDir(dir).filePath(arabic ? u"adhan-rows-ar.png"_s : u"adhan-rows-en.png"_s));
        }
    }
}

}  // namespace
}  // namespace norvex
