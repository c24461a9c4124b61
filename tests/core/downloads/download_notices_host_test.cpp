/*
 * Drives the link between the batching of download events and the snack bars on a window. Events
 * go into the notices object, a manual clock makes the batch due, and the host turns it into a bar
 * if the application is active and its window is shown. The tests move the clock and the
 * application state by hand, so no real time has to pass. They also follow the bar's action button
 * back to the retry callbacks.
 */
#include "core/downloads/download_notices_host.h"

#include "core/downloads/download_notices.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

class DownloadNoticesHostTest : public ::testing::Test {
protected:
    void SetUp() override { window->show(); }
    // The notices shown over the window, oldest first (a new bar replaces the one shown).
    QList<SnackBar*> bars() const {
        // Bars are found by object name, and hidden ones are left out, since a bar can still be a
        // child of the window after it has gone from view.
        QList<SnackBar*> out;
        for (SnackBar* bar : window->findChildren<SnackBar*>(QStringLiteral("download-notice")))
            if (bar->isVisible()) out.append(bar);
        return out;
    }
    // Gives a null string when no bar is visible, so a comparison with an expected text fails
    // instead of reading from an empty list.
    QString shown() const {
        const QList<SnackBar*> b = bars();
        return b.isEmpty() ? QString() : b.last()->message();
    }

    ManualClock clock{QDateTime::fromMSecsSinceEpoch(0)};
    // Built on the clock, so it has to be declared after it. Hosts are locals of the tests and are
    // gone before these members are destroyed.
    DownloadNotices notices{clock};
    std::unique_ptr<QWidget> window = test::kitWindow();
};

// A host over `root` with the application active, as when the window is in front.
struct ActiveHost {
    ActiveHost(DownloadNotices* notices, QWidget* root) : host(notices, root, Qt::ApplicationActive) {}
    DownloadNoticesHost host;
};

TEST_F(DownloadNoticesHostTest, ThreePacksWithinTwoSecondsGiveOneBarThreeSecondsAfterTheLast) {
    ActiveHost host(&notices, window.get());
    notices.addFinished("A");
    clock.advance(1000);
    notices.addFinished("B");
    clock.advance(1000);
    notices.addFinished("C");
    // C came at 2000 ms, so this stops at 4999 ms, one short of C's three seconds although A is
    // already almost five seconds old.
    clock.advance(2999);
    EXPECT_TRUE(bars().isEmpty());
    clock.advance(1);
    ASSERT_EQ(bars().size(), 1);
    EXPECT_EQ(shown(), QStringLiteral("3 items finished downloading"));
    // A batch of finished downloads has nothing to retry, so its bar carries no button.
    EXPECT_EQ(bars()[0]->actionButton(), nullptr);
}

TEST_F(DownloadNoticesHostTest, ANoticeWhileNotInFrontWaitsForTheNextActiveState) {
    DownloadNoticesHost host(&notices, window.get(), Qt::ApplicationActive);
    host.applicationStateChanged(Qt::ApplicationInactive);
    notices.addFinished("Warsh");
    // Far longer than the quiet time, so only the application state can be holding the bar back.
    // The move to Hidden that follows is still not active and must not release it.
    clock.advance(20000);
    host.applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_TRUE(bars().isEmpty());
    host.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(shown(), QStringLiteral("“Warsh” finished downloading"));
}

TEST_F(DownloadNoticesHostTest, AHostMadeWhileTheApplicationIsNotActiveHoldsTheNotices) {
    DownloadNoticesHost host(&notices, window.get(), Qt::ApplicationInactive);
    notices.addFinished("A");
    clock.advance(5000);
    EXPECT_TRUE(bars().isEmpty());
    host.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(shown(), QStringLiteral("“A” finished downloading"));
}

TEST_F(DownloadNoticesHostTest, ADueBatchWaitsForAHostAndAHostGoneDetaches) {
    notices.addFinished("A");
    clock.advance(5000);
    {
        // Creating the host is enough to deliver the batch that was already due; no new event or
        // clock step is needed.
        DownloadNoticesHost host(&notices, window.get(), Qt::ApplicationActive);
        EXPECT_EQ(shown(), QStringLiteral("“A” finished downloading"));
    }
    notices.addFinished("B");
    clock.advance(5000);
    std::vector<DownloadNotice> later;
    // Had the destroyed host stayed attached, it would have been handed B and this list would
    // remain empty.
    notices.attach([&](const DownloadNotice& n) { later.push_back(n); });
    ASSERT_EQ(later.size(), 1u);  // the batch waited, due, for the next host
    EXPECT_EQ(later[0].titles, QStringList{"B"});
}

TEST_F(DownloadNoticesHostTest, NoShownWindowDropsTheNotice) {
    auto hidden = test::kitWindow();
    ActiveHost host(&notices, hidden.get());
    notices.addFailed("A", [] {});
    // The batch comes due while the window is hidden and is used up then. Showing the window,
    // waiting longer or becoming active again does not bring it back, unlike a batch held for an
    // inactive application.
    clock.advance(5000);
    hidden->show();
    clock.advance(5000);
    host.host.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(hidden->findChildren<SnackBar*>().isEmpty());
}

TEST_F(DownloadNoticesHostTest, TryAgainRunsEveryRetryAndADownloadFailedTwiceStartsOnce) {
    QTemporaryDir dir;
    QtHttpClient client;
    FileDownloader downloader(client, dir.path(), dir.filePath("tasks.json"), clock);
    DownloadTask task;
    task.taskId = "warsh";
    // The test counts accepted enqueues and waits for no transfer, so nothing has to answer here.
    task.url = QUrl("http://127.0.0.1:9/warsh.zip");
    task.filename = "warsh.zip";
    task.directory = "pack-downloads";
    task.group = "packs";
    int accepted = 0;
    int runs = 0;
    // Both failures carry this same callback. Try again runs it twice, but the second enqueue is
    // refused because the task id is already under way, which gives 2 runs and 1 accepted.
    const auto retry = [&] {
        ++runs;
        if (downloader.enqueue(task)) ++accepted;
    };
    ActiveHost host(&notices, window.get());
    notices.addFailed("Warsh", retry);
    clock.advance(1000);
    notices.addFailed("Warsh", retry);
    // The second failure restarted the wait, so the bar is due 3000 ms after it, at 4000 ms.
    clock.advance(3000);
    ASSERT_EQ(bars().size(), 1);
    EXPECT_EQ(shown(), QStringLiteral("Couldn’t download “Warsh”"));
    KitButton* action = bars()[0]->actionButton();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Try again"));
    action->click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(accepted, 1);
}

TEST_F(DownloadNoticesHostTest, ArabicTextsAndDigits) {
    auto arabic = test::kitWindow({.arabic = true});
    arabic->show();
    ActiveHost host(&notices, arabic.get());
    // Three different titles are more than the text will quote, so the message falls back to the
    // count, written in Arabic digits.
    notices.addFailed("أ", [] {});
    notices.addFailed("ب", [] {});
    notices.addFailed("ج", [] {});
    clock.advance(3000);
    const QList<SnackBar*> shownBars = arabic->findChildren<SnackBar*>(QStringLiteral("download-notice"));
    ASSERT_EQ(shownBars.size(), 1);
    EXPECT_EQ(shownBars[0]->message(), QStringLiteral("تعذّر تنزيل ٣ عناصر"));
    ASSERT_NE(shownBars[0]->actionButton(), nullptr);
    EXPECT_EQ(shownBars[0]->actionButton()->text(), QStringLiteral("إعادة المحاولة"));
}

}  // namespace
}  // namespace norvex
