/*
 * Runs BackgroundDownloads over a real FileDownloader and HTTP client against a test server, with
 * fake handlers in place of the code that uses the files. A test registers its handlers, awaits
 * start() and then enqueues tasks, whose changes of status reach the records and the handler of
 * their group. Complete tasks left over from an earlier run are handed over during start(). A
 * restart is played by make(), which builds both objects again over the same folder and task file.
 * Notices wait for a quiet delay on a manual clock, so none comes until a test moves that clock.
 */
#include "core/downloads/background_downloads.h"

#include "core/net/qt_http_client.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::HttpTestServer;
using testing::spinUntil;

// Records each call, then answers with the future of the matching hook, or with a finished one
// when no hook is set. Tests use the hooks to fail or to enqueue again in the middle of an update.
class FakeHandler final : public DownloadHandler {
public:
    explicit FakeHandler(QString group, std::optional<GroupNotifications> notifications = std::nullopt)
        : group_(std::move(group)), notifications_(std::move(notifications)) {}
    QString group() const override { return group_; }
    std::optional<GroupNotifications> notifications() const override { return notifications_; }
    QFuture<void> onUpdate(const TaskUpdate& update) override {
        updates.append(update);
        return whenUpdate ? whenUpdate(update) : readyFuture();
    }
    QFuture<void> onTaskComplete(const DownloadTask& task) override {
        completed.append(task);
        return whenComplete ? whenComplete(task) : readyFuture();
    }

    std::function<QFuture<void>(const TaskUpdate&)> whenUpdate;
    std::function<QFuture<void>(const DownloadTask&)> whenComplete;
    QList<TaskUpdate> updates;
    QList<DownloadTask> completed;

private:
    QString group_;
    std::optional<GroupNotifications> notifications_;
};

// Holds the server, the downloader and the object under test, and collects the notices it sends.
class BackgroundDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override { make(); }

    void make() {
        // Released first, as it works on the downloader that is replaced below.
        downloads.reset();
        DownloaderOptions options;
        options.retryDelayMs = 10;
        options.progressIntervalMs = 0;
        // The folder and the task file stay the same from call to call, so a second make() finds
        // the tasks and files of the first.
        downloader = std::make_shared<FileDownloader>(client, dir.path(), dir.filePath("tasks.json"),
                                                      SystemClock::instance(), options);
        downloader->setNotifier(&notifier);
        downloads = std::make_unique<BackgroundDownloads>(downloader, clock);
        // The list is not cleared by make(), so it gathers the notices from before and after a
        // restart.
        downloads->notices().attach([this](const DownloadNotice& n) { notices.push_back(n); });
    }

    // The address, file name and title all follow from the id. Two calls with the same arguments
    // give equal tasks, which lets a test compare a restored task with a new one.
    DownloadTask task(const QString& id, const QString& group = "packs") const {
        DownloadTask t;
        t.taskId = id;
        t.url = server.url("/files/" + id + ".zip");
        t.filename = id + ".zip";
        t.directory = "pack-downloads";
        t.group = group;
        t.allowPause = true;
        t.displayName = "Title " + id;
        return t;
    }

    // An empty result means that there is no record at all, which is how tests see that a task was
    // forgotten.
    std::optional<TaskStatus> recordStatus(const QString& id) const {
        const auto it = downloads->records().find(id);
        return it == downloads->records().end() ? std::nullopt : std::optional(it->status);
    }

    // Lets the quiet delay of the notices pass.
    void passQuietDelay() { clock.advance(DownloadNotices::quietDelayMs); }

    // Members are destroyed from the last to the first, so downloads goes before the downloader,
    // and both go before the notifier, clock, client, server and folder they were built with.
    QTemporaryDir dir;
    HttpTestServer server;
    QtHttpClient client;
    // Starts at zero and moves only when a test advances it.
    ManualClock clock{QDateTime::fromMSecsSinceEpoch(0)};
    testing::RecordingNotifier notifier;
    std::shared_ptr<FileDownloader> downloader;
    std::unique_ptr<BackgroundDownloads> downloads;
    std::vector<DownloadNotice> notices;
};

TEST_F(BackgroundDownloadsTest, ARestoredCompleteTaskIsHandedToItsHandlerAndAnnounced) {
    server.setFile("/files/a.zip", "pack bytes");
    {
        FakeHandler packs("packs");
        packs.whenUpdate = [](const TaskUpdate&) { return readyFuture(); };
        downloads->registerHandler(packs);
        awaitFuture(downloads->start());
        ASSERT_TRUE(downloads->enqueue(task("a")));
        ASSERT_TRUE(spinUntil([&] { return recordStatus("a") == TaskStatus::complete; }));
        // Called inside the block, so the old object is gone before the handler registered with
        // it. The clock has not moved yet, so no notice of the first run has been sent, and the
        // single one expected below belongs to the second.
        make();  // the program stops before the pack was installed
    }
    FakeHandler packs("packs");
    // Belongs to another group and must not be given the restored task.
    FakeHandler other("recitations");
    downloads->registerHandler(packs);
    downloads->registerHandler(other);
    awaitFuture(downloads->start());
    ASSERT_EQ(packs.completed.size(), 1);
    EXPECT_EQ(packs.completed[0], task("a"));
    EXPECT_TRUE(other.completed.isEmpty());
    EXPECT_EQ(recordStatus("a"), TaskStatus::complete);
    passQuietDelay();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].failed);
    EXPECT_EQ(notices[0].titles, QStringList{"Title a"});
    EXPECT_EQ(downloads->start().isFinished(), true);  // later calls give the same result
    // The second start() did not hand the task over again.
    EXPECT_EQ(packs.completed.size(), 1);
}

TEST_F(BackgroundDownloadsTest, AtStartAMissingFileIsForgottenAndAFailingHandlerStopsNothing) {
    for (const QString id : {"gone", "bad", "good"}) server.setFile("/files/" + id + ".zip", "x");
    {
        FakeHandler packs("packs");
        downloads->registerHandler(packs);
        awaitFuture(downloads->start());
        for (const QString id : {"gone", "bad", "good"}) ASSERT_TRUE(downloads->enqueue(task(id)));
        // The restart may come only when all three are stored as complete; a task still running
        // would not be handed over at the next start.
        ASSERT_TRUE(spinUntil([&] {
            return downloader->allRecords().size() == 3 && recordStatus("gone") == TaskStatus::complete &&
                   recordStatus("bad") == TaskStatus::complete && recordStatus("good") == TaskStatus::complete;
        }));
        make();
    }
    // The stored task still says complete, but its file is no longer there when the next start
    // looks.
    ASSERT_TRUE(QFile::remove(dir.filePath("pack-downloads/gone.zip")));
    FakeHandler packs("packs");
    packs.whenComplete = [](const DownloadTask& t) {
        return t.taskId == "bad" ? failedFuture(NorvexError("install failed")) : readyFuture();
    };
    downloads->registerHandler(packs);
    auto started = downloads->start();
    awaitFuture(started);  // completes, not failed
    QStringList handed;
    for (const auto& t : packs.completed) handed.append(t.taskId);
    // The missing file never reaches the handler, and the failure of "bad" does not keep "good"
    // from its turn.
    EXPECT_EQ(handed, (QStringList{"bad", "good"}));
    // The task has to leave both the downloader's store and the records kept above it.
    EXPECT_FALSE(downloader->record("gone").has_value());
    EXPECT_FALSE(recordStatus("gone").has_value());
    passQuietDelay();
    ASSERT_EQ(notices.size(), 2u);
    // Looked up by kind, because the order of the two notices is not part of what is tested. "bad"
    // appears in neither: its file arrived, but its handler failed.
    const auto finished = std::find_if(notices.begin(), notices.end(), [](const auto& n) { return !n.failed; });
    const auto failed = std::find_if(notices.begin(), notices.end(), [](const auto& n) { return n.failed; });
    ASSERT_TRUE(finished != notices.end() && failed != notices.end());
    EXPECT_EQ(finished->titles, QStringList{"Title good"});
    EXPECT_EQ(failed->titles, QStringList{"Title gone"});
    ASSERT_TRUE(failed->retry);
    // Retry puts the task back although its record was dropped; the server still has the file, so
    // this time it completes.
    failed->retry();
    EXPECT_EQ(recordStatus("gone"), TaskStatus::enqueued);
    EXPECT_TRUE(spinUntil([&] { return recordStatus("gone") == TaskStatus::complete; }));
}

TEST_F(BackgroundDownloadsTest, AFailureIsAnnouncedOnlyWhenTheHandlerDidNotEnqueueItAgain) {
    server.setFile("/files/second.zip", "arrived");
    FakeHandler packs("packs");
    // On the first failure the handler switches to its fallback address (same task id).
    packs.whenUpdate = [&](const TaskUpdate& u) {
        // The metaData tells the two attempts apart. It is "0" only on the first, so a failure of
        // the second address would not be enqueued again and could not loop. The task "lost" sets
        // no such value and is therefore left as failed.
        if (u.kind == TaskUpdate::Kind::status && u.status == TaskStatus::notFound && u.task.metaData == "0") {
            DownloadTask next = u.task;
            next.url = server.url("/files/second.zip");
            next.metaData = "1";
            // Enqueued before the handler's future is returned, so by the time the handler has
            // answered, the task is under way again and its failure is not announced.
            EXPECT_TRUE(downloads->enqueue(next));
        }
        return readyFuture();
    };
    downloads->registerHandler(packs);
    awaitFuture(downloads->start());
    DownloadTask first = task("fb");
    first.metaData = "0";
    ASSERT_TRUE(downloads->enqueue(first));
    ASSERT_TRUE(spinUntil([&] { return recordStatus("fb") == TaskStatus::complete; }));
    ASSERT_TRUE(downloads->enqueue(task("lost")));
    ASSERT_TRUE(spinUntil([&] { return recordStatus("lost") == TaskStatus::notFound; }));
    // Gives late updates time to arrive before the clock is moved and the notices are counted.
    testing::spinFor(50);
    passQuietDelay();
    // The completed task "fb" may be announced too, so only the failures are counted.
    std::vector<DownloadNotice> failed;
    for (const auto& n : notices)
        if (n.failed) failed.push_back(n);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].titles, QStringList{"Title lost"});
    server.setFile("/files/lost.zip", "now here");
    failed[0].retry();
    EXPECT_TRUE(spinUntil([&] { return recordStatus("lost") == TaskStatus::complete; }));
}

TEST_F(BackgroundDownloadsTest, AParkedTaskShowsPausedIgnoresUpdatesAndCannotBeResumed) {
    server.setFile("/files/a.zip", QByteArray(5000, 'a'));
    // The answer stops after 100 of 5000 bytes, so the task cannot complete before it is parked.
    server.setStallAfter("/files/a.zip", 100);
    FakeHandler packs("packs");
    downloads->registerHandler(packs);
    awaitFuture(downloads->start());
    ASSERT_TRUE(downloads->enqueue(task("a")));
    EXPECT_EQ(recordStatus("a"), TaskStatus::enqueued);
    downloads->park("a");
    EXPECT_EQ(recordStatus("a"), TaskStatus::paused);
    // Time for the downloader's updates to come in. They must change neither the record nor reach
    // the handler.
    testing::spinFor(100);
    EXPECT_EQ(recordStatus("a"), TaskStatus::paused);
    EXPECT_TRUE(packs.updates.isEmpty());
    EXPECT_FALSE(downloads->resume("a"));
    server.releaseStalls();
    // Enqueuing the task again is the way out of the parked state, since resume refuses it.
    ASSERT_TRUE(downloads->enqueue(task("a")));
    EXPECT_EQ(recordStatus("a"), TaskStatus::enqueued);
    EXPECT_TRUE(spinUntil([&] { return recordStatus("a") == TaskStatus::complete; }));
    EXPECT_FALSE(downloads->resume("unknown"));
}

TEST_F(BackgroundDownloadsTest, CancelRemovesRecordsAndStoreEntries) {
    for (const QString id : {"a", "b"}) {
        server.setFile("/files/" + id + ".zip", QByteArray(5000, 'a'));
        // Held back so that neither task can complete before the cancel.
        server.setStallAfter("/files/" + id + ".zip", 100);
    }
    FakeHandler packs("packs");
    downloads->registerHandler(packs);
    awaitFuture(downloads->start());
    ASSERT_TRUE(downloads->enqueue(task("a")));
    ASSERT_TRUE(downloads->enqueue(task("b")));
    // Only "a" is waited for, so "b" may be running or still in the queue; the cancel has to
    // remove it in either state.
    ASSERT_TRUE(spinUntil([&] { return recordStatus("a") == TaskStatus::running; }));
    downloads->cancel({"a", "b"});
    // Checked without turning the event loop, so the records have to be gone when cancel returns.
    EXPECT_TRUE(downloads->records().isEmpty());
    EXPECT_TRUE(downloader->allRecords().isEmpty());
    server.releaseStalls();
}

TEST_F(BackgroundDownloadsTest, FourPacksAtOnceRunAtMostThree) {
    FakeHandler packs("packs");
    downloads->registerHandler(packs);
    awaitFuture(downloads->start());
    for (int i = 1; i <= 4; ++i) {
        const QString id = QStringLiteral("p%1").arg(i);
        server.setFile("/files/" + id + ".zip", QByteArray(50000, 'p'));
        // With each answer held back, a task that has started keeps running, and the number
        // running at once can be counted.
        server.setStallAfter("/files/" + id + ".zip", 100);
        ASSERT_TRUE(downloads->enqueue(task(id)));
    }
    const auto running = [&] {
        int n = 0;
        for (const auto& r : downloads->records()) n += r.status == TaskStatus::running ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(spinUntil([&] { return running() == 3; }));
    // Reaching three is not enough: this leaves time for a fourth to start if nothing held it
    // back.
    testing::spinFor(100);
    EXPECT_EQ(running(), 3);
    server.releaseStalls();
    // The fourth was only waiting, and it completes once the others make room.
    EXPECT_TRUE(spinUntil([&] { return recordStatus("p4") == TaskStatus::complete; }));
}

TEST_F(BackgroundDownloadsTest, GroupsWithoutAHandlerAreLeftOutAndNotificationsFollowRegistration) {
    GroupNotifications texts;
    texts.running = NotificationText{"Downloading mushaf pages", "{displayName}"};
    texts.complete = NotificationText{"Mushaf download complete", "{displayName}"};
    FakeHandler packs("packs", texts);
    // Has no notification texts, so its downloads must show nothing and taps on them must not
    // count.
    FakeHandler quiet("adhan-preview");
    downloads->registerHandler(packs);
    downloads->registerHandler(quiet);
    int taps = 0;
    downloads->setOnNotificationTap([&] { ++taps; });
    awaitFuture(downloads->start());
    server.setFile("/files/a.zip", "a");
    server.setFile("/files/q.zip", "q");
    server.setFile("/files/o.zip", "o");
    ASSERT_TRUE(downloads->enqueue(task("a")));
    ASSERT_TRUE(downloads->enqueue(task("q", "adhan-preview")));
    // Goes straight to the downloader under a group for which no handler is registered. The file
    // is still fetched, but BackgroundDownloads must keep no record of it.
    ASSERT_TRUE(downloader->enqueue(task("o", "orphans")));
    ASSERT_TRUE(spinUntil([&] {
        return recordStatus("a") == TaskStatus::complete && recordStatus("q") == TaskStatus::complete &&
               downloader->record("o")->status == TaskStatus::complete;
    }));
    EXPECT_FALSE(recordStatus("o").has_value());
    EXPECT_EQ(notifier.current.value("a").title, "Mushaf download complete");
    EXPECT_FALSE(notifier.current.contains("q"));
    EXPECT_GE(notifier.permissionRequests, 2);
    downloader->handleNotificationTap("a");
    downloader->handleNotificationTap("q");
    // Two taps were reported, but only the one for "a" comes from a group with notifications.
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace norvex
