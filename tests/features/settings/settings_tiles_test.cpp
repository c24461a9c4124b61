/*
 * Shows the settings tiles in kit windows and compares their texts, controls and callbacks with
 * tables of states, mostly in both English and Arabic. TileWindow owns the window and the tiles
 * put into it; the tests find a tile's parts by type or object name and click them. For updates,
 * the functions that turn a state into a subtitle, a trailing control and a tap rule are checked
 * first, then the view built from the same state, and last a tile joined to an updater with a
 * served release. Pictures are saved along the way when a folder is given.
 */
#include "features/settings/presentation/settings_tiles.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/update/windows_updater_test_support.h"
#include "l10n/app_localizations.h"
#include "support/await_future.h"
#include "support/logged_lines.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;
using namespace norvex::testing;

const AppLocalizations& l10nOf(bool arabic) {
    return lookupAppLocalizations(arabic ? AppLocale::ar : AppLocale::en);
}

// The version alone is set, as it is the one part of the feed that the texts checked here show.
UpdateFeed feedOf(const QString& version) {
    UpdateFeed feed;
    feed.version = version;
    return feed;
}

// A column 560 wide in a kit window of the language and mode.
struct TileWindow {
    explicit TileWindow(bool arabic, ThemeModeId mode = ThemeModeId::light)
        : window(test::kitWindow({.arabic = arabic, .mode = mode, .size = {560, 120}})) {
        // The pictures show the tiles on the look's own background.
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, lookOf(window.get()).bg);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
        column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 8, 0, 8);
    }
    // Adding to the layout makes the window the parent, so a tile passed as a bare new is deleted
    // with it. Handling one event can post another, hence several passes before a test looks at
    // the tile.
    template <typename W>
    W* add(W* widget) {
        column->addWidget(widget);
        window->show();
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        return widget;
    }
    std::unique_ptr<QWidget> window;
    QVBoxLayout* column = nullptr;
};

// Saves a picture of `w` when NORVEX_SCREENSHOT_DIR names a folder.
void keepPicture(QWidget& w, const QString& name) {
    const QString folder = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // adjustSize() may also change the width, so 560 is set again with the height the content asks
    // for; the passes let the layout follow before the grab.
    w.adjustSize();
    w.resize(560, w.sizeHint().height());
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    w.grab().save(QDir(folder).filePath(name + u".png"_s));
}

// Lists the KitLabels first and the MetaTexts after them, whatever their place on screen. The
// tests count on the title at 0 and the subtitle, if there is one, at 1.
QStringList textsOf(const QWidget* w) {
    QStringList texts;
    for (const KitLabel* label : w->findChildren<KitLabel*>()) texts << label->text();
    for (const MetaText* meta : w->findChildren<MetaText*>()) texts << meta->text();
    return texts;
}

TEST(SettingsNavTileTest, ShowsItsSubtitleOnlyWhenGivenAndTapsByClickAndKey) {
    for (const bool arabic : {false, true}) {
        TileWindow w(arabic);
        int taps = 0;
        const QString title = arabic ? u"المظهر"_s : u"Looks"_s;
        const QString subtitle = arabic ? u"الألوان • الخطوط"_s : u"Colours · fonts"_s;
        auto* plain = w.add(new SettingsNavTile(u"palette"_s, title, QString(), [&] { ++taps; }));
        auto* described = w.add(new SettingsNavTile(u"palette"_s, title, subtitle, [&] { ++taps; }));
        // An empty subtitle must add no text at all, not an empty line under the title.
        EXPECT_EQ(textsOf(plain), QStringList{title});
        EXPECT_EQ(textsOf(described), (QStringList{title, subtitle}));
        EXPECT_EQ(plain->accessibleName(), title);
        // Both tiles raise the same counter: one click, one Space and one Return make 3.
        test::mouseClick(plain);
        test::keyClick(described, Qt::Key_Space);
        test::keyClick(described, Qt::Key_Return);
        EXPECT_EQ(taps, 3) << arabic;
        keepPicture(*w.window, arabic ? u"settings-nav-tile-ar"_s : u"settings-nav-tile-en"_s);
    }
}

TEST(BookOfferTest, StatusLineByPhaseWithRounding) {
    const auto at = [](PackPhase phase, qint64 bytes = 0, qint64 total = 0) {
        return std::optional<PackProgress>(PackProgress::of(phase, bytes, total));
    };
    // Percentages round to the nearest whole: 1 of 200 is 0.5 and shows 1, 249 of 1000 is 24.9 and
    // shows 25. A total of 0 shows 0%, so it must not be divided by. Without progress, when idle
    // and once installed, the line is the caller's own description, untranslated; the Arabic
    // percentages use Arabic digits.
    const struct {
        std::optional<PackProgress> progress;
        QString english;
        QString arabic;
        bool busy;
    } cases[] = {
        {std::nullopt, u"Tafsir of 30 parts"_s, u"Tafsir of 30 parts"_s, false},
        {at(PackPhase::idle), u"Tafsir of 30 parts"_s, u"Tafsir of 30 parts"_s, false},
        {at(PackPhase::downloading, 0, 0), u"Downloading: 0%"_s, u"يُنزَّل: ٠٪"_s, true},
        {at(PackPhase::downloading, 1, 200), u"Downloading: 1%"_s, u"يُنزَّل: ١٪"_s, true},  // 0.5 → 1
        {at(PackPhase::downloading, 249, 1000), u"Downloading: 25%"_s, u"يُنزَّل: ٢٥٪"_s, true},
        {at(PackPhase::downloading, 1000, 1000), u"Downloading: 100%"_s, u"يُنزَّل: ١٠٠٪"_s, true},
        {at(PackPhase::verifying), u"Checking and installing the pack…"_s, u"يُتحقَّق من الحزمة ويُثبَّت…"_s, true},
        {at(PackPhase::installing), u"Checking and installing the pack…"_s, u"يُتحقَّق من الحزمة ويُثبَّت…"_s, true},
        {at(PackPhase::failed), u"The download failed. Please try again."_s, u"تعذّر التنزيل. حاول مرة أخرى."_s, false},
        {at(PackPhase::installed), u"Tafsir of 30 parts"_s, u"Tafsir of 30 parts"_s, false},
    };
    for (const bool arabic : {false, true})
        for (const auto& c : cases) {
            const QString expected = arabic ? c.arabic : c.english;
            EXPECT_EQ(bookOfferStatus(l10nOf(arabic), u"Tafsir of 30 parts"_s, c.progress), expected);
            TileWindow w(arabic);
            int downloads = 0;
            auto* offer = w.add(new BookOffer(u"Tafsir"_s, u"Tafsir of 30 parts"_s, c.progress, [&] { ++downloads; }));
            const auto* status = offer->findChild<MetaText*>(BookOffer::kStatusName);
            ASSERT_TRUE(status);
            EXPECT_EQ(status->text(), expected);
            // Spinner and download button exclude each other. The lookups ask whether the child
            // exists, so one that is merely hidden would fail.
            EXPECT_EQ(offer->findChild<QWidget*>(BookOffer::kSpinnerName) != nullptr, c.busy);
            auto* download = offer->findChild<KitButton*>(BookOffer::kDownloadName);
            ASSERT_EQ(download != nullptr, !c.busy) << expected.toStdString();
            if (download) {
                EXPECT_EQ(download->text(), arabic ? u"تنزيل"_s : u"Download"_s);
                download->click();
                EXPECT_EQ(downloads, 1);
            }
        }
}

TEST(BookOfferTest, ANewProgressReplacesTheStatusInPlace) {
    TileWindow w(false);
    auto* offer = w.add(new BookOffer(u"Tafsir"_s, u"30 parts"_s, std::nullopt, [] {}));
    offer->setProgress(PackProgress::of(PackPhase::downloading, 10, 40));
    QApplication::processEvents();
    // findChildren() may still return a replaced line that is not deleted yet, so the last in the
    // list is the one checked. 10 of 40 bytes is 25%.
    const QList<MetaText*> lines = offer->findChildren<MetaText*>(BookOffer::kStatusName);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last()->text(), u"Downloading: 25%"_s);
    EXPECT_EQ(lines.last()->accessibleName(), u"Downloading: 25%"_s);
    offer->setProgress(PackProgress::of(PackPhase::failed));
    QApplication::processEvents();
    // A failure ends the busy state, so the button to try again must be back and not hidden inside
    // the offer.
    EXPECT_TRUE(offer->findChildren<KitButton*>(BookOffer::kDownloadName).last()->isVisibleTo(offer));
}

TEST(WindowsUpdateTileTest, EveryStatesSubtitleTrailingControlAndTap) {
    const UpdateFeed feed = feedOf(u"1.0.4"_s);
    using T = UpdateTileTrailing;
    // An unknown progress leaves out the percentage but keeps the space before it, hence the
    // trailing space in "downloading-none"; 0.425 is 42.5 and rounds up to 43%. The failure's
    // reason, "feed 500", does not reach the subtitle. The row takes no tap while work is under
    // way or an install is ready, where the restart button acts instead.
    const struct {
        const char* name;
        UpdateState state;
        QString english;
        QString arabic;
        T trailing;
        bool taps;
    } cases[] = {
        {"idle", updateIdle(), QString(), QString(), T::none, true},
        {"checking", updateChecking(), u"Checking for updates…"_s, u"جارٍ البحث عن تحديث…"_s, T::spinner, false},
        {"up-to-date", updateUpToDate(), u"You have the latest version."_s, u"لديك أحدث إصدار."_s, T::none, true},
        {"failed", updateFailed(u"feed 500"_s), u"Couldn't check for updates. Try again later."_s,
         u"تعذّر البحث عن تحديث. حاول لاحقًا."_s, T::none, true},
        {"ready", updateReady(feed, u"/tmp/x.exe"_s), u"Version 1.0.4 is ready to install."_s,
         u"الإصدار 1.0.4 جاهز للتثبيت."_s, T::restartButton, false},
        {"downloading-none", updateDownloading(feed, std::nullopt), u"Downloading version 1.0.4 "_s,
         u"جارٍ تنزيل الإصدار 1.0.4 "_s, T::spinner, false},
        {"downloading-0", updateDownloading(feed, 0.0), u"Downloading version 1.0.4 0%"_s,
         u"جارٍ تنزيل الإصدار 1.0.4 0%"_s, T::spinner, false},
        {"downloading-half", updateDownloading(feed, 0.425), u"Downloading version 1.0.4 43%"_s,
         u"جارٍ تنزيل الإصدار 1.0.4 43%"_s, T::spinner, false},
        {"downloading-all", updateDownloading(feed, 1.0), u"Downloading version 1.0.4 100%"_s,
         u"جارٍ تنزيل الإصدار 1.0.4 100%"_s, T::spinner, false},
    };
    for (const bool arabic : {false, true})
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night})
            for (const auto& c : cases) {
                const QString expected = arabic ? c.arabic : c.english;
                EXPECT_EQ(updateTileSubtitle(l10nOf(arabic), c.state), expected) << c.name;
                EXPECT_EQ(updateTileTrailing(c.state), c.trailing) << c.name;
                EXPECT_EQ(updateTileChecksOnTap(c.state), c.taps) << c.name;

                TileWindow w(arabic, mode);
                int checks = 0;
                int installs = 0;
                auto* view = w.add(new UpdateTileView(
                    c.state, [&] { ++checks; }, [&] { ++installs; }, w.window.get()));
                EXPECT_EQ(textsOf(view).value(0), arabic ? u"البحث عن تحديثات"_s : u"Check for updates"_s);
                // value() gives an empty string past the end, so the idle tile passes with no
                // second text as well as with an empty one.
                EXPECT_EQ(textsOf(view).value(1), expected) << c.name;
                EXPECT_EQ(view->findChild<QWidget*>(UpdateTileView::kSpinnerName) != nullptr, c.trailing == T::spinner);
                auto* restart = view->findChild<KitButton*>(UpdateTileView::kRestartName);
                ASSERT_EQ(restart != nullptr, c.trailing == T::restartButton) << c.name;
                auto* bar = view->findChild<ProgressLine*>(UpdateTileView::kProgressName);
                const auto* downloading = updateStateAs<UpdateDownloading>(c.state);
                ASSERT_EQ(bar != nullptr, downloading != nullptr) << c.name;
                if (bar) {
                    // The bar holds -1 when the progress is unknown, which keeps that apart from a
                    // real 0.0.
                    EXPECT_EQ(bar->value(), downloading->progress.value_or(-1)) << c.name;
                }

                auto* row = view->findChild<SettingsTileButton*>(UpdateTileView::kRowName);
                ASSERT_TRUE(row);
                EXPECT_EQ(row->isTappable(), c.taps) << c.name;
                // The events go out even when the row should ignore them: a click and a Space make
                // 2 checks, or 0.
                test::mouseClick(row);
                test::keyClick(row, Qt::Key_Space);
                EXPECT_EQ(checks, c.taps ? 2 : 0) << c.name;
                if (restart) {
                    EXPECT_EQ(restart->text(), arabic ? u"أعد التشغيل للتحديث"_s : u"Restart to update"_s);
                    restart->click();
                }
                // The row's click and key must not start an install; the restart button's one
                // click does.
                EXPECT_EQ(installs, restart ? 1 : 0) << c.name;
                // State, language and mode are all in the name, so the 9 × 2 × 2 = 36 pictures do
                // not overwrite each other.
                keepPicture(*w.window, u"update-tile-%1-%2-%3"_s.arg(QLatin1String(c.name), arabic ? u"ar"_s : u"en"_s,
                                                                     toName(mode)));
            }
}

using WindowsUpdateTileFlowTest = UpdaterFixture;

// One tap takes the updater from idle to ready, installer included, with a single feed request. A
// launch that fails then leaves it ready, so the restart button can be tried again.
TEST_F(WindowsUpdateTileFlowTest, FollowsTheUpdaterAndKeepsReadyWhenTheLaunchFails) {
    const QByteArray installer = patternBytes(20000);
    serveRelease(installer);
    // Declared before the window, so it outlives the tile that works on it.
    auto updater = makeUpdater();
    TileWindow w(false);
    auto* tile = w.add(new WindowsUpdateTile(*updater));
    EXPECT_TRUE(updateStateAs<UpdateIdle>(tile->view()->state()));
    test::mouseClick(tile->view()->findChild<QAbstractButton*>(UpdateTileView::kRowName));
    // The click starts work that ends later; lastAction() is the future to wait for before the
    // state is read.
    awaitFuture(tile->lastAction());
    ASSERT_TRUE(updateStateAs<UpdateReady>(updater->state()));
    EXPECT_EQ(tile->view()->state(), updater->state());
    EXPECT_EQ(server.requestCount(kFeedPath), 1);

    launcher->failure = u"cannot start the installer (error 5)"_s;
    // Starts collecting after the download, so the lines taken are those of the launch.
    LoggedLines log;
    tile->view()->findChild<KitButton*>(UpdateTileView::kRestartName)->click();
    awaitFuture(tile->lastAction());
    EXPECT_EQ(log.taken(), QStringList{u"windows update: cannot start the installer (error 5)"_s});
    EXPECT_TRUE(updateStateAs<UpdateReady>(updater->state()));
    EXPECT_EQ(launcher->launched.size(), 1);
}

// Makes pictures and compares nothing: 6 phases in 2 languages and 2 modes give 24 files. Without
// a folder it is skipped, as the windows would be built for no result.
TEST(BookOfferPictures, EveryPhaseInBothLanguagesAndModes) {
    if (qEnvironmentVariable("NORVEX_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP() << "pictures only when asked for";
    const struct {
        const char* name;
        std::optional<PackProgress> progress;
    } phases[] = {
        {"idle", std::nullopt},
        {"downloading", PackProgress::of(PackPhase::downloading, 425, 1000)},
        {"verifying", PackProgress::of(PackPhase::verifying)},
        {"installing", PackProgress::of(PackPhase::installing)},
        {"installed", PackProgress::of(PackPhase::installed)},
        {"failed", PackProgress::of(PackPhase::failed)},
    };
    for (const bool arabic : {false, true})
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night})
            for (const auto& phase : phases) {
                TileWindow w(arabic, mode);
                w.add(new BookOffer(
                    arabic ? u"التفسير الميسر"_s : u"Al-Muyassar commentary"_s, arabic ? u"٤٫٢ ميجا"_s : u"4.2 MB"_s,
                    phase.progress, [] {}, w.window.get()));
                keepPicture(*w.window, u"book-offer-%1-%2-%3"_s.arg(QLatin1String(phase.name),
                                                                    arabic ? u"ar"_s : u"en"_s, toName(mode)));
            }
}

}  // namespace
}  // namespace norvex
