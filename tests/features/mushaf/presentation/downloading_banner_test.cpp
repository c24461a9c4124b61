/*
 * Checks the percentage and wording functions directly, then the banner inside a running reader.
 * The fixture hands the reader harness a downloader that works in a temporary folder and chooses
 * an edition that is not installed, so opening the reader both shows the banner and starts a
 * download. The screen test is one sequence, in which each step builds on the state the last one
 * left: open, rebuild, toggle the bars, tap. Results are read from the widget, the provider
 * container and the router.
 */
#include "features/mushaf/presentation/downloading_banner.h"

// Before the pack notifiers, whose edition hash would hide the row hashes' overloads.
#include "core/db/user/user_database.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/router/router_providers.h"
#include "features/mushaf/packs/edition_title.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::spinUntil;

TEST(DownloadingBanner, PercentAndText) {
    EXPECT_EQ(downloadPercent(PackProgress::of(PackPhase::downloading, 37'748'736, 75'497'472)), 50);
    EXPECT_EQ(downloadPercent(PackProgress::of(PackPhase::downloading, 10, 0)), 0);  // size not known
    // More received than announced: 90 of 80 would be 112, so the value is capped at 100.
    EXPECT_EQ(downloadPercent(PackProgress::of(PackPhase::downloading, 90, 80)), 100);
    // The phase does not matter, a failed download still tells how far it came; 1 of 3 is 33.3 and
    // the fraction is dropped.
    EXPECT_EQ(downloadPercent(PackProgress::of(PackPhase::failed, 1, 3)), 33);
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    const QString warshEn = editionTitle(en, MushafEdition::warsh);
    EXPECT_EQ(downloadingBannerText(en, warshEn, 0),
              "Downloading " + warshEn + ": 0%. Reading the new Madina edition meanwhile");
    const QString warshAr = editionTitle(ar, MushafEdition::warsh);
    EXPECT_EQ(downloadingBannerText(ar, warshAr, 50),
              QStringLiteral("يُحمَّل ") + warshAr + QStringLiteral(": ٥٠٪. تقرأ الآن في مصحف المدينة (الطبعة الحديثة)"));
}

// The reader with warsh chosen and not installed: madina1441 stands in, and the banner shows.
class DownloadingBannerScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const QString support = QDir(folder.path()).filePath("support");
        // The fixture keeps its own pointer to the downloader it gives the harness, so the test
        // can count the records of the very object the reader uses.
        downloader = std::make_shared<FileDownloader>(client, support, QDir(support).filePath("tasks.json"));
        harness = std::make_unique<testing::ReaderHarness>(
            testing::ReaderHarnessOptions{.chosen = MushafEdition::warsh},
            std::vector<ProviderOverride>{overrideValue(fileDownloaderProvider, downloader)});
    }
    void TearDown() override {
        // The harness goes first because its container holds the downloader too. The client and
        // the folder are members, destroyed after TearDown, so they outlast both.
        harness.reset();
        downloader.reset();
    }
    QTemporaryDir folder;
    QtHttpClient client;
    std::shared_ptr<FileDownloader> downloader;
    std::unique_ptr<testing::ReaderHarness> harness;
};

TEST_F(DownloadingBannerScreen, ShowsWhileBarsAreHiddenStartsOnceAndOpensTheDownloadScreen) {
    MushafScreen* screen = harness->open("/mushaf");
    auto* banner = screen->findChild<DownloadingBanner*>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(screen->layerShown(MushafLayer::downloadingBanner));
    EXPECT_TRUE(banner->text().startsWith("Downloading " +
                                          editionTitle(lookupAppLocalizations(AppLocale::en), MushafEdition::warsh)));
    EXPECT_EQ(banner->accessibleName(), banner->text());

    // Started once after the frame: whatever the rebuilds, the downloader holds one task.
    for (int i = 0; i < 5; ++i) screen->update([](MushafScreenState&) {});
    ASSERT_TRUE(
        spinUntil([&] { return harness->container->read(pageDownloadProvider).state().phase != PackPhase::idle; }));
    harness->spin(100);
    // An upper bound and not an exact count: leaving the idle phase does not prove that a record
    // exists, while a second start would show as two.
    EXPECT_LE(downloader->allRecords().size(), 1);

    // Showing the bars hides the banner; hiding them shows it again.
    screen->setChromeVisible(true);
    EXPECT_FALSE(screen->layerShown(MushafLayer::downloadingBanner));
    screen->setChromeVisible(false);
    EXPECT_TRUE(screen->layerShown(MushafLayer::downloadingBanner));

    // A tap opens the download screen over the reader.
    ASSERT_TRUE(spinUntil([&] { return banner->isVisible(); }));
    const QPointF at(banner->width() / 2.0, banner->height() / 2.0);
    // Only the release is sent, straight to the banner's centre, so the banner has to act on a
    // release without a press before it.
    QMouseEvent release(QEvent::MouseButtonRelease, at, banner->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(banner, &release);
    EXPECT_EQ(harness->container->read(appRouterProvider)->location(), QStringLiteral("/mushaf/download"));
}

}  // namespace
}  // namespace norvex
