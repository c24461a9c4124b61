/*
 * Checks the download screen on three levels. Table tests call downloadViewOf and
 * downloadSourceLine directly, without a window. The mirror tests then open the real screen over a
 * loopback server and drive a pack through download, check and install, reading the phase from the
 * provider and the look from the screen's view and button. The download state lives in the
 * container and not in the screen, so a test can close the window and open another on the same
 * download.
 */
#include "features/mushaf/presentation/page_download/download_screen.h"

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/ui/kit/kit_button.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_archives.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/index/index_test_support.h"
#include "features/mushaf/presentation/page_download/warsh_mirror_fixture.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::HttpTestServer;
using testing::spinUntil;

TEST(DownloadScreen, ViewByPhase) {
    // The size the edition declares, used as the total for as long as the progress brings none.
    const qint64 spec = 65'600'000;
    struct Case {
        const char* what;
        PackProgress progress;
        bool arabic;
        DownloadView view;
    };
    // Fields left out of an expected view keep their DownloadView defaults. A progress total of 0
    // falls back to spec: 12,000,000 bytes give 12.0 / 65.6. The spoken label rounds down to tens
    // while the fraction stays exact, so 57 of 100 MB is 0.57 but is announced as 50. With 120
    // bytes of 100 the fraction stops at 1.0, and both numbers round to 0.0 MB. Verifying and
    // installing have no fraction, as their length is not known. A failure without a text gets a
    // general one.
    const Case cases[] = {
        {"fresh",
         PackProgress::idle(),
         false,
         {.total = spec,
          .fraction = 0.0,
          .status = u"The download continues where it stopped if the connection drops. Wi-Fi is recommended."_s,
          .liveLabel = u"The download continues where it stopped if the connection drops. Wi-Fi is recommended."_s,
          .action = DownloadAction::start}},
        {"paused, total not known yet",
         PackProgress::of(PackPhase::idle, 12'000'000, 0),
         false,
         {.total = spec,
          .fraction = 12.0 / 65.6,
          .status = u"12.0 of 65.6 MB"_s,
          .liveLabel = u"12.0 of 65.6 MB"_s,
          .action = DownloadAction::resume}},
        {"57 % announced as 50",
         PackProgress::downloading(57'000'000, 100'000'000),
         false,
         {.total = 100'000'000,
          .fraction = 0.57,
          .status = u"57.0 of 100.0 MB"_s,
          .liveLabel = u"50% downloaded"_s,
          .action = DownloadAction::pause,
          .leaveNote = true}},
        {"57 % in Arabic",
         PackProgress::downloading(57'000'000, 100'000'000),
         true,
         {.total = 100'000'000,
          .fraction = 0.57,
          .status = u"٥٧٫٠ من ١٠٠٫٠ ميجا"_s,
          .liveLabel = u"اكتمل ٥٠٪ من التحميل"_s,
          .action = DownloadAction::pause,
          .leaveNote = true}},
        {"a pack larger than declared",
         PackProgress::downloading(120, 100),
         false,
         {.total = 100,
          .fraction = 1.0,
          .status = u"0.0 of 0.0 MB"_s,
          .liveLabel = u"100% downloaded"_s,
          .action = DownloadAction::pause,
          .leaveNote = true}},
        {"verifying",
         PackProgress::verifying(),
         false,
         {.total = spec,
          .fraction = std::nullopt,
          .status = u"Checking the files…"_s,
          .liveLabel = u"Checking the files…"_s}},
        {"installing",
         PackProgress::installing(),
         true,
         {.total = spec,
          .fraction = std::nullopt,
          .status = u"جارٍ تجهيز الصفحات…"_s,
          .liveLabel = u"جارٍ تجهيز الصفحات…"_s}},
        {"installed",
         PackProgress::installed(),
         false,
         {.total = spec,
          .fraction = 1.0,
          .status = u"Download complete"_s,
          .liveLabel = u"Download complete"_s,
          .action = DownloadAction::open,
          .builtInLink = false}},
        {"failed without a text",
         PackProgress::failed(QString()),
         false,
         {.total = spec,
          .fraction = 0.0,
          .status = u"Download failed: The download could not be completed. Please try again."_s,
          .liveLabel = u"Download failed: The download could not be completed. Please try again."_s,
          .action = DownloadAction::retry}},
        {"failed in Arabic",
         PackProgress::failed(u"damaged"_s, u"تالف"_s),
         true,
         {.total = spec,
          .fraction = 0.0,
          .status = u"تعذّر التحميل: تالف"_s,
          .liveLabel = u"تعذّر التحميل: تالف"_s,
          .action = DownloadAction::retry}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DownloadView v = downloadViewOf(c.progress, spec, c.arabic);
        EXPECT_EQ(v.total, c.view.total);
        // An assertion that ends the test, because the comparison below reads both optionals once
        // the first is known to be set.
        ASSERT_EQ(v.fraction.has_value(), c.view.fraction.has_value());
        if (v.fraction) {
            // Compared with a tolerance, since a quotient such as 12.0 / 65.6 may differ in its
            // last bits when it is worked out another way.
            EXPECT_NEAR(*v.fraction, *c.view.fraction, 1e-9);
        }
        EXPECT_EQ(v.status, c.view.status);
        EXPECT_EQ(v.liveLabel, c.view.liveLabel);
        EXPECT_EQ(v.action, c.view.action);
        EXPECT_EQ(v.leaveNote, c.view.leaveNote);
        EXPECT_EQ(v.builtInLink, c.view.builtInLink);
    }
}

TEST(DownloadScreen, LiveRegionMovesInStepsOfTen) {
    QStringList labels;
    // A label is kept when it differs from the one before it, so a step back or a repeated
    // announcement would show as an extra entry. Bytes 98 still say 0%, 105 says 10%, and the last
    // value, 994, says 90%.
    for (qint64 bytes = 0; bytes <= 1000; bytes += 7) {
        const QString label = downloadViewOf(PackProgress::downloading(bytes, 1000), 1000, false).liveLabel;
        if (labels.isEmpty() || labels.last() != label) labels << label;
    }
    QStringList expected;
    for (int n = 0; n <= 90; n += 10) expected << QString::number(n) + u"% downloaded"_s;
    EXPECT_EQ(labels, expected);  // 1000 itself is not reached in steps of 7
    // The full size is needed for 100%; 994 of 1000 above does not round up to it.
    EXPECT_EQ(downloadViewOf(PackProgress::downloading(1000, 1000), 1000, false).liveLabel, u"100% downloaded"_s);
}

TEST(DownloadScreen, SourceLines) {
    // The svgXz format has a source line in both languages, while book and semantic give an empty
    // one, whatever the language.
    EXPECT_EQ(downloadSourceLine(MushafEdition::warsh, PackFormat::svgXz, false),
              u"The pages are downloaded from the Norvex server."_s);
    EXPECT_FALSE(downloadSourceLine(MushafEdition::madina1441, PackFormat::svgXz, true).isEmpty());
    EXPECT_TRUE(downloadSourceLine(MushafEdition::madina1441, PackFormat::book, false).isEmpty());
    EXPECT_TRUE(downloadSourceLine(MushafEdition::madina1441, PackFormat::semantic, true).isEmpty());
}

// An alias for the path under which the fixture serves the archive, so changing the server's
// answer here changes what the downloader gets.
const QString& kDownloadScreenWarshPath = testing::kWarshPackPath;

// The warsh pack served by a loopback mirror on 127.0.0.1.
class DownloadScreenMirror : public testing::WarshMirrorFixture {
protected:
    // The base comes first because the calls below need its container. The edition is chosen
    // before the downloads start, and the router is put on / so that a later /mushaf must come
    // from the button.
    void SetUp() override {
        WarshMirrorFixture::SetUp();
        chooseEdition(MushafEdition::warsh);
        startDownloads();
        container->read(appRouterProvider)->go(QStringLiteral("/"));
    }
    // The old window goes before the new screen is built, so two screens never watch the download
    // together. The returned pointer is owned by the window and dies with it.
    DownloadScreen* openScreen(bool arabic = false) {
        window.reset();
        auto* screen = new DownloadScreen(*container);
        window = test::screenWindow(screen, {.arabic = arabic, .size = {900, 800}});
        return screen;
    }
    // Read from the provider, so it also works while no screen is open.
    PackPhase phase() { return container->read(pageDownloadProvider).state().phase; }
};

TEST_F(DownloadScreenMirror, StartsByItselfAndTakesThePackThroughEveryPhase) {
    DownloadScreen* screen = openScreen();
    test::keepPicture(*window, QStringLiteral("download-opened-en"));
    QList<PackPhase> seen;
    // Repeated signals within one phase, such as those for more bytes, add nothing to the list and
    // take no new picture.
    const auto record = [&] {
        const PackPhase p = phase();
        if (seen.isEmpty() || seen.last() != p) {
            seen << p;
            // Inside the notifier's signal: a picture of what is drawn now, without running the loop.
            const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
            if (!dir.isEmpty())
                window->grab().save(
                    QDir(dir).filePath(QStringLiteral("download-") + toName(p) + QStringLiteral("-en.png")));
        }
    };
    // The screen is the context object, so the connection ends with it and the lambda cannot run
    // on a window that is gone.
    QObject::connect(&container->read(pageDownloadProvider), &EditionDownloadState::changed, screen, record);
    // No button has been pressed up to here: opening the screen is what started the download.
    ASSERT_TRUE(spinUntil([&] { return phase() == PackPhase::installed; }, 20000));
    EXPECT_TRUE(seen.contains(PackPhase::downloading));
    EXPECT_TRUE(seen.contains(PackPhase::verifying));
    // Installing is not demanded above, since that phase may pass without a signal of its own
    // being recorded.
    EXPECT_EQ(seen.last(), PackPhase::installed);
    test::settleIndex();
    EXPECT_EQ(screen->view().action, DownloadAction::open);
    EXPECT_EQ(screen->actionButton()->text(), u"Open the mushaf"_s);
    // The link to the built-in pages has no use once the pack is installed, which matches
    // builtInLink = false in the table.
    EXPECT_FALSE(window->findChild<QWidget*>(u"download-read-built-in"_s)->isVisible());
    EXPECT_EQ(screen->progressBlock()->accessibleName(), u"Download complete"_s);
    screen->actionButton()->click();
    // The plain path, without a page or a serial.
    EXPECT_EQ(container->read(appRouterProvider)->location(), u"/mushaf"_s);
}

TEST_F(DownloadScreenMirror, PauseLeaveAndReopenResumesWithoutATap) {
    // The server stops halfway through the archive, so the download cannot finish before the test
    // has pressed pause.
    server.setStallAfter(kDownloadScreenWarshPath, archive.size() / 2);
    DownloadScreen* screen = openScreen(true);
    // Waiting for the first bytes matters: an idle pack with bytes offers resume, one without
    // offers start.
    ASSERT_TRUE(spinUntil([&] { return container->read(pageDownloadProvider).state().bytes > 0; }));
    test::settleIndex();
    EXPECT_EQ(screen->view().action, DownloadAction::pause);
    EXPECT_EQ(screen->actionButton()->kind(), ButtonKind::outlined);
    test::keepPicture(*window, QStringLiteral("download-downloading-ar"));
    screen->actionButton()->click();
    ASSERT_TRUE(spinUntil([&] { return phase() == PackPhase::idle; }));
    // Gives an unwanted restart the time to show itself before the phase is read again.
    test::settleIndex(50);
    // Paused while the screen stays: it does not start again by itself.
    EXPECT_EQ(phase(), PackPhase::idle);
    EXPECT_EQ(screen->view().action, DownloadAction::resume);
    EXPECT_EQ(screen->actionButton()->text(), u"متابعة التحميل"_s);
    test::keepPicture(*window, QStringLiteral("download-paused-ar"));

    window.reset();  // leave
    // The stall is lifted before the screen opens again, otherwise the resumed download would stop
    // at the same place.
    server.clearMisbehaviour(kDownloadScreenWarshPath);
    server.releaseStalls();
    // Nothing is tapped after this. A new screen resumes a paused download, while the old one left
    // it paused.
    openScreen(true);
    ASSERT_TRUE(spinUntil([&] { return phase() == PackPhase::installed; }, 20000));
}

TEST_F(DownloadScreenMirror, FailedDownloadOffersTryAgain) {
    // The mirror's checksum was taken from the real archive, so these bytes cannot pass for the
    // pack and the download ends as failed.
    server.setFile(kDownloadScreenWarshPath, QByteArray("not the pack"));
    DownloadScreen* screen = openScreen();
    ASSERT_TRUE(spinUntil([&] { return phase() == PackPhase::failed; }, 20000));
    test::settleIndex();
    EXPECT_EQ(screen->view().action, DownloadAction::retry);
    EXPECT_TRUE(screen->view().status.startsWith(u"Download failed: "_s));
    test::keepPicture(*window, QStringLiteral("download-failed-en"));
    // The real archive is put back before the click, so the retry finds bytes that match the
    // checksum.
    server.setFile(kDownloadScreenWarshPath, archive);
    screen->actionButton()->click();
    ASSERT_TRUE(spinUntil([&] { return phase() == PackPhase::installed; }, 20000));
}

}  // namespace
}  // namespace norvex
