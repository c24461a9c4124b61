/*
 * Runs the downloader against a local HTTP server that can stall, drop, fail or misanswer requests
 * on demand, with real files in a temporary folder. A test usually sets up the server's files and
 * faults, starts the downloader, enqueues tasks and spins until a task's record reaches a status.
 * It then compares the bytes on disk, the requests the server saw and the updates collected from
 * the signal. Restarts are played by destroying the downloader and making another over the same
 * records file, which is read only when start is called.
 */
#include "core/downloads/file_downloader.h"

#include "core/json/json.h"
#include "core/net/qt_http_client.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/logged_lines.h"
#include "support/recording_notifier.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace norvex {
namespace {

using testing::HttpTestServer;
using testing::spinUntil;

// Makes content in which a misplaced piece shows. The i / 251 term breaks the pattern that i * 31
// alone would repeat every 256 bytes: byte 0 is 0, while byte 256 is 1. Another seed shifts the
// values, so two samples can be told apart.
QByteArray sample(int size, int seed = 0) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed * 7 + i / 251) & 0xff);
    return bytes;
}

// The client and the notifier are declared before the downloader that uses them, so they outlive
// it when the fixture is torn down.
class FileDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setChunking(8192, 0);
        make();
    }

    // Replaces the downloader but does not start it, so a test can still plant files or change the
    // configuration before the records are read. The collected updates are not cleared, so those
    // from before a restart stay in the list.
    void make(Clock& clock = SystemClock::instance()) {
        DownloaderOptions options;
        // Retries come after 10 ms to keep the tests quick, and an interval of 0 leaves progress
        // unthrottled.
        options.retryDelayMs = 10;
        options.progressIntervalMs = 0;
        options.requestTimeoutMs = 5000;
        // The old downloader has to be gone before the new one is constructed, because both use
        // the same tasks.json. Assigning straight away would have the two alive together for a
        // moment.
        downloader.reset();
        downloader = std::make_unique<FileDownloader>(client, root, dir.filePath("tasks.json"), clock, options);
        downloader->configureHoldingQueue(3);
        downloader->setNotifier(&notifier);
        QObject::connect(downloader.get(), &FileDownloader::updated,
                         [this](const TaskUpdate& update) { updates.append(update); });
    }

    // Builds an equal task each time it is given the same id and group, so tests call it again
    // just to ask for a path or to compare with a record. With 3 retries a task makes up to 4
    // requests.
    DownloadTask task(const QString& id, const QString& group = "packs") const {
        DownloadTask t;
        t.taskId = id;
        t.url = server.url("/files/" + id + ".zip");
        t.filename = id + ".zip";
        t.directory = "pack-downloads";
        t.group = group;
        t.allowPause = true;
        t.retries = 3;
        t.displayName = "Pack " + id;
        return t;
    }

    // Lists the statuses in the order they were reported, leaving out progress updates.
    // Short-lived ones such as waitingToRetry can be looked up here after they have passed.
    QList<TaskStatus> statusesOf(const QString& id) const {
        QList<TaskStatus> out;
        for (const auto& u : updates)
            if (u.kind == TaskUpdate::Kind::status && u.task.taskId == id) out.append(u.status);
        return out;
    }

    // Empty while there is no record for the id. An empty optional equals no status, so a wait on
    // it simply goes on.
    std::optional<TaskStatus> statusOf(const QString& id) const {
        const auto record = downloader->record(id);
        return record ? std::optional(record->status) : std::nullopt;
    }

    // Looks at the record rather than at the updates, so a status reached before the call counts
    // as well. A status that is soon replaced could slip by between two looks.
    bool waitForStatus(const QString& id, TaskStatus status) {
        return spinUntil([&] { return statusOf(id) == status; });
    }

    // A missing file has size 0, so this can be polled before the first bytes are written.
    qint64 partSize(const DownloadTask& t) const { return QFileInfo(downloader->partPath(t)).size(); }

    QTemporaryDir dir;
    // Initialized from dir, which must therefore be declared first. A test may point it at a
    // subfolder and call make again.
    QString root = dir.path();  // the downloads folder
    HttpTestServer server;
    QtHttpClient client;
    testing::RecordingNotifier notifier;
    std::unique_ptr<FileDownloader> downloader;
    QList<TaskUpdate> updates;
};

TEST_F(FileDownloaderTest, DownloadsIntoItsFolderAndReportsRunningProgressAndComplete) {
    const QByteArray bytes = sample(100000);
    server.setFile("/files/a.zip", bytes);
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("a")));
    ASSERT_TRUE(waitForStatus("a", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(dir.filePath("pack-downloads/a.zip")), bytes);
    EXPECT_FALSE(QFile::exists(downloader->partPath(task("a"))));
    // The whole list is compared, so an extra update, for instance for being enqueued, would fail
    // here.
    EXPECT_EQ(statusesOf("a"), (QList{TaskStatus::running, TaskStatus::complete}));
    QList<double> progress;
    for (const auto& u : updates)
        if (u.kind == TaskUpdate::Kind::progress) progress.append(u.progress);
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.first(), 0.0);
    EXPECT_EQ(progress.last(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    const auto record = downloader->record("a");
    EXPECT_EQ(record->expectedFileSize, 100000);
    EXPECT_EQ(record->progress, 1.0);
    // Compressed content would have other sizes than the file, and resuming counts in bytes of the
    // file.
    EXPECT_EQ(server.lastRequest("/files/a.zip").header("Accept-Encoding"), "identity");
}

TEST_F(FileDownloaderTest, AtMostThreeTasksOfOneGroupRunAtOnce) {
    for (const QString id : {"p1", "p2", "p3", "p4", "r1"}) {
        server.setFile("/files/" + id + ".zip", sample(50000));
        // Stalling each answer after 1000 bytes keeps the started tasks in their places, so the
        // limit can be observed.
        server.setStallAfter("/files/" + id + ".zip", 1000);
    }
    downloader->start();
    for (const QString id : {"p1", "p2", "p3", "p4"}) ASSERT_TRUE(downloader->enqueue(task(id)));
    ASSERT_TRUE(downloader->enqueue(task("r1", "recitations")));
    // Four requests are p1, p2, p3 and r1: the limit of three is counted per group, so r1 does not
    // wait behind the packs.
    ASSERT_TRUE(spinUntil([&] { return server.totalRequestCount() == 4; }));
    // Leaves time for a fourth pack to start if the limit did not hold.
    testing::spinFor(200);
    EXPECT_EQ(downloader->runningCount("packs"), 3);
    EXPECT_EQ(downloader->runningCount("recitations"), 1);
    EXPECT_EQ(statusOf("p4"), TaskStatus::enqueued);
    EXPECT_EQ(server.requestCount("/files/p4.zip"), 0);
    // Once the stalled tasks finish, a place becomes free and p4 gets its turn.
    server.releaseStalls();
    for (const QString id : {"p1", "p2", "p3", "p4", "r1"})
        EXPECT_TRUE(waitForStatus(id, TaskStatus::complete)) << id.toStdString();
}

TEST_F(FileDownloaderTest, FailuresThatMayPassAreRetriedAndOthersAreNot) {
    struct Case {
        const char* id;
        int status;
        // How many requests are answered with the status before the file is served; -1 goes on
        // failing.
        int times;
        TaskStatus final;
        // Two 503 answers and the good one make 3 requests, while 404 and 403 end the task at the
        // first.
        int requests;
    };
    const Case cases[] = {
        {"twice503", 503, 2, TaskStatus::complete, 3},
        {"always500", 500, -1, TaskStatus::failed, 4},  // the first try and 3 retries
        {"missing", 404, -1, TaskStatus::notFound, 1},
        {"forbidden", 403, -1, TaskStatus::failed, 1},
    };
    downloader->start();
    for (const Case& c : cases) {
        const QString path = QStringLiteral("/files/%1.zip").arg(c.id);
        server.setFile(path, sample(3000));
        server.failNext(path, c.status, c.times);
        ASSERT_TRUE(downloader->enqueue(task(c.id)));
    }
    for (const Case& c : cases) {
        ASSERT_TRUE(waitForStatus(c.id, c.final)) << c.id;
        EXPECT_EQ(server.requestCount(QStringLiteral("/files/%1.zip").arg(c.id)), c.requests) << c.id;
    }
    // One wait for each of the two 503 answers.
    EXPECT_EQ(statusesOf("twice503").count(TaskStatus::waitingToRetry), 2);
    EXPECT_EQ(downloader->record("missing")->failure->httpStatus, 404);
    EXPECT_EQ(downloader->record("always500")->failure->httpStatus, 500);
    EXPECT_FALSE(QFile::exists(dir.filePath("pack-downloads/missing.zip")));
}

TEST_F(FileDownloaderTest, PauseKeepsThePartFileAndResumeAsksForTheRest) {
    const QByteArray bytes = sample(200000);
    server.setFile("/files/a.zip", bytes);
    server.setStallAfter("/files/a.zip", 65536);
    downloader->start();
    const DownloadTask a = task("a");
    ASSERT_TRUE(downloader->enqueue(a));
    // The server stops at exactly 65536 bytes, so the part file settles at a known size before the
    // pause.
    ASSERT_TRUE(spinUntil([&] { return partSize(a) == 65536; }));
    ASSERT_TRUE(downloader->pause(a));
    EXPECT_EQ(statusOf("a"), TaskStatus::paused);
    EXPECT_EQ(partSize(a), 65536);
    // Pausing keeps the progress reached, here 65536 / 200000 = 0.32768.
    EXPECT_NEAR(downloader->record("a")->progress, 65536.0 / 200000.0, 1e-9);
    // The stall has to be lifted before resuming, or the next request would run into it too.
    server.clearMisbehaviour("/files/a.zip");
    server.releaseStalls();
    ASSERT_TRUE(downloader->resume(a));
    ASSERT_TRUE(waitForStatus("a", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(downloader->filePath(a)), bytes);
    // Offsets count from 0, so with 65536 bytes on disk the first one missing is number 65536.
    EXPECT_EQ(server.lastRequest("/files/a.zip").header("Range"), "bytes=65536-");
    EXPECT_FALSE(downloader->resume(a));  // only a paused task resumes

    DownloadTask fixed = task("fixed");
    fixed.allowPause = false;
    server.setFile("/files/fixed.zip", sample(1000));
    // The stall keeps the task from finishing, so the refused pause is due to allowPause and not
    // to a completed download.
    server.setStallAfter("/files/fixed.zip", 10);
    ASSERT_TRUE(downloader->enqueue(fixed));
    EXPECT_FALSE(downloader->pause(fixed));
}

TEST_F(FileDownloaderTest, TaskRecordsSurviveARestartAndAnInterruptedTaskResumes) {
    const QByteArray bytes = sample(150000);
    server.setFile("/files/a.zip", bytes);
    server.setFile("/files/done.zip", sample(10));
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("done")));
    ASSERT_TRUE(waitForStatus("done", TaskStatus::complete));
    server.setStallAfter("/files/a.zip", 40000);
    ASSERT_TRUE(downloader->enqueue(task("a")));
    ASSERT_TRUE(spinUntil([&] { return partSize(task("a")) == 40000; }));
    // No pause or cancel comes first: the record is left as it was and the 40000 bytes stay in the
    // part file.
    downloader.reset();  // the program stops mid-download
    server.clearMisbehaviour("/files/a.zip");
    server.releaseStalls();

    make();
    EXPECT_FALSE(downloader->record("a").has_value());  // nothing read before start
    downloader->start();
    EXPECT_EQ(statusOf("done"), TaskStatus::complete);
    // Nobody enqueues the task again; start alone picks it up from its stored record.
    ASSERT_TRUE(waitForStatus("a", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(downloader->filePath(task("a"))), bytes);
    EXPECT_EQ(server.lastRequest("/files/a.zip").header("Range"), "bytes=40000-");
    const QList<TaskRecord> all = downloader->allRecords();
    ASSERT_EQ(all.size(), 2);
    // Records come back in the order in which the tasks were enqueued, even after the restart.
    EXPECT_EQ(all[0].task, task("done"));
    EXPECT_EQ(all[1].task, task("a"));
}

TEST_F(FileDownloaderTest, AResumeAnsweredFromAnotherOffsetStartsAgainFromZero) {
    const QByteArray bytes = sample(30000);
    server.setFile("/files/a.zip", bytes);
    // Asked for byte 5000, the server answers from 4900. Appending that would repeat 100 bytes, so
    // the downloader drops what it has and asks once more without a Range.
    server.setRangeOffsetShift("/files/a.zip", -100);
    testing::writeFileBytes(downloader->partPath(task("a")), bytes.left(5000));
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("a")));
    ASSERT_TRUE(waitForStatus("a", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(downloader->filePath(task("a"))), bytes);
    const auto requests = server.requests("/files/a.zip");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Range"), "bytes=5000-");
    EXPECT_FALSE(requests[1].hasHeader("Range"));

    // A server that ignores Range gives the whole file, which replaces the ".part".
    server.setFile("/files/b.zip", bytes);
    server.setIgnoreRange("/files/b.zip", true);
    // These bytes do not belong to the file, so the final comparison passes only if they were
    // replaced and not appended to.
    testing::writeFileBytes(downloader->partPath(task("b")), QByteArray(7000, 'x'));
    ASSERT_TRUE(downloader->enqueue(task("b")));
    ASSERT_TRUE(waitForStatus("b", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(downloader->filePath(task("b"))), bytes);
}

TEST_F(FileDownloaderTest, A416WithACompletePartFileMovesItIntoPlace) {
    const QByteArray bytes = sample(20000);
    server.setFile("/files/whole.zip", bytes);
    // Resuming asks for bytes from 20000 on, which a file of 20000 bytes does not have, hence the
    // 416. The sizes agree, so the part file is moved into place and one request is enough.
    testing::writeFileBytes(downloader->partPath(task("whole")), bytes);
    // A ".part" longer than the file cannot be it: the download starts again.
    server.setFile("/files/longer.zip", bytes);
    // 25000 bytes are past the end as well, but the sizes disagree, so a second request fetches
    // the whole file. The other seed makes leftover bytes show in the comparison.
    testing::writeFileBytes(downloader->partPath(task("longer")), sample(25000, 3));
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("whole")));
    ASSERT_TRUE(downloader->enqueue(task("longer")));
    ASSERT_TRUE(waitForStatus("whole", TaskStatus::complete));
    ASSERT_TRUE(waitForStatus("longer", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(downloader->filePath(task("whole"))), bytes);
    EXPECT_EQ(server.requestCount("/files/whole.zip"), 1);
    EXPECT_EQ(testing::readFileBytes(downloader->filePath(task("longer"))), bytes);
    EXPECT_EQ(server.requestCount("/files/longer.zip"), 2);
}

TEST_F(FileDownloaderTest, ADroppedConnectionIsRetriedFromWhereItStopped) {
    const QByteArray bytes = sample(60000);
    server.setFile("/files/a.zip", bytes);
    server.setDropAfter("/files/a.zip", 16384);
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("a")));
    // Waits for the drop to be noticed before the server is put right. The list of updates is
    // searched because the retry follows after only 10 ms.
    ASSERT_TRUE(spinUntil([&] { return statusesOf("a").contains(TaskStatus::waitingToRetry); }));
    server.clearMisbehaviour("/files/a.zip");
    ASSERT_TRUE(waitForStatus("a", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(downloader->filePath(task("a"))), bytes);
    // The bytes received before the drop are kept, so the automatic retry continues from them just
    // as a resume does.
    EXPECT_EQ(server.lastRequest("/files/a.zip").header("Range"), "bytes=16384-");
}

// What the rows tell the user is chosen by the failure's kind; a full disk is one even when the
// short write only shows as the last bytes are flushed (the file is never taken for complete).
TEST_F(FileDownloaderTest, EachFailureRecordsTheKindItsUserIsToldOf) {
    struct Case {
        const char* id;
        // Runs just before the task is enqueued and may change the task, the server or the disk to
        // bring about the failure.
        std::function<void(DownloadTask&)> arrange;
        TaskStatus final;
        DownloadFailureKind kind;
    };
    const Case cases[] = {
        {"missing", [&](DownloadTask&) { server.failNext("/files/missing.zip", 404, -1); }, TaskStatus::notFound,
         DownloadFailureKind::notFound},
        {"forbidden", [&](DownloadTask&) { server.failNext("/files/forbidden.zip", 403, -1); }, TaskStatus::failed,
         DownloadFailureKind::server},
        // Nothing listens on port 1 of this machine: no connection, like a network that is gone.
        {"offline", [](DownloadTask& t) { t.url = QUrl("http://127.0.0.1:1/files/offline.zip"); }, TaskStatus::failed,
         DownloadFailureKind::connection},
        // Writes to the ".part" land on /dev/full, which refuses them with ENOSPC.
        {"full",
         [&](DownloadTask& t) {
             // The link needs its parent folder, which does not exist until something has been
             // downloaded into it.
             QDir().mkpath(QFileInfo(downloader->partPath(t)).absolutePath());
             ASSERT_TRUE(QFile::link("/dev/full", downloader->partPath(t)));
         },
         TaskStatus::failed, DownloadFailureKind::diskFull},
        // A folder stands where the ".part" goes: it cannot be written, though the disk has room.
        {"blocked", [&](DownloadTask& t) { ASSERT_TRUE(QDir().mkpath(downloader->partPath(t))); }, TaskStatus::failed,
         DownloadFailureKind::notSaved},
    };
    downloader->start();
    for (const Case& c : cases) {
        // Below the file's write buffer, so that a full disk shows only when it is flushed.
        server.setFile(QStringLiteral("/files/%1.zip").arg(c.id), sample(10000));
        DownloadTask t = task(c.id);
        // Without retries the first failure is final, so its kind can be read at once.
        t.retries = 0;
        c.arrange(t);
        ASSERT_TRUE(downloader->enqueue(t)) << c.id;
    }
    for (const Case& c : cases) {
        // Waits for whichever final status comes, so a wrong outcome is reported as a mismatch
        // below and not as a wait that ran out.
        ASSERT_TRUE(spinUntil([&] { return statusOf(c.id) && isFinalStatus(*statusOf(c.id)); })) << c.id;
        EXPECT_EQ(statusOf(c.id), c.final) << c.id;
        const auto record = downloader->record(c.id);
        ASSERT_TRUE(record->failure) << c.id;
        EXPECT_EQ(record->failure->kind, c.kind) << c.id << ": " << record->failure->description.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("pack-downloads/full.zip")));
    // The kinds survive a restart of the downloader.
    make();
    downloader->start();
    // The new downloader knows the task only from tasks.json, so the kind must have been written
    // there and read back.
    EXPECT_EQ(downloader->record("full")->failure->kind, DownloadFailureKind::diskFull);
}

TEST_F(FileDownloaderTest, TasksWithUnsafeNamesOrAddressesAreRefused) {
    downloader->start();
    // Changes one field of an otherwise acceptable task, so that a refusal can only come from that
    // field.
    const auto with = [&](auto change) {
        DownloadTask t = task("a");
        change(t);
        return t;
    };
    // Covers names with a separator, a NUL or a colon, an empty name, an absolute folder, one that
    // climbs out, a file URL and an empty id. In "packs/../../x" the first ".." cancels packs and
    // the second leaves the downloads folder.
    const DownloadTask refused[] = {
        with([](DownloadTask& t) { t.filename = "../evil.zip"; }),
        with([](DownloadTask& t) { t.filename = "a\\b.zip"; }),
        with([](DownloadTask& t) { t.filename = QString("a") + QChar(0) + "b"; }),
        with([](DownloadTask& t) { t.filename = "C:evil.zip"; }),
        with([](DownloadTask& t) { t.filename = ""; }),
        with([](DownloadTask& t) { t.directory = "/tmp"; }),
        with([](DownloadTask& t) { t.directory = "packs/../../x"; }),
        with([](DownloadTask& t) { t.url = QUrl("file:///etc/passwd"); }),
        with([](DownloadTask& t) { t.taskId = ""; }),
    };
    for (const DownloadTask& t : refused) EXPECT_FALSE(downloader->enqueue(t)) << t.filename.toStdString();
    // A refused task leaves no record behind. The nested relative folder enqueued next is
    // accepted.
    EXPECT_TRUE(downloader->allRecords().isEmpty());
    EXPECT_TRUE(downloader->enqueue(with([](DownloadTask& t) { t.directory = "a/b"; })));
}

TEST_F(FileDownloaderTest, ATaskThatIsStillUnderWayIsNotEnqueuedTwice) {
    server.setFile("/files/a.zip", sample(5000));
    // Holds the download open so that the second enqueue meets a task still under way.
    server.setStallAfter("/files/a.zip", 100);
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("a")));
    EXPECT_FALSE(downloader->enqueue(task("a")));
    ASSERT_TRUE(downloader->taskForId("a").has_value());
    ASSERT_TRUE(downloader->cancelTasksWithIds({"a"}));
    EXPECT_EQ(statusOf("a"), TaskStatus::canceled);
    // Only tasks under way are found by this lookup; the record itself stays, with the status
    // canceled.
    EXPECT_FALSE(downloader->taskForId("a").has_value());
    // Cancelling deletes the part file, where pausing would keep it.
    EXPECT_FALSE(QFile::exists(downloader->partPath(task("a"))));
    server.releaseStalls();
    EXPECT_TRUE(downloader->enqueue(task("a")));  // a finished task may be enqueued again
    ASSERT_TRUE(waitForStatus("a", TaskStatus::complete));
}

TEST_F(FileDownloaderTest, ProgressIsThrottled) {
    ManualClock clock(QDateTime::fromMSecsSinceEpoch(1'000'000));
    DownloaderOptions options;
    options.progressIntervalMs = 250;
    // Has a records file of its own, since the fixture's downloader already uses tasks.json.
    FileDownloader slow(client, dir.path(), dir.filePath("slow.json"), clock, options);
    int progressUpdates = 0;
    QObject::connect(&slow, &FileDownloader::updated, [&](const TaskUpdate& u) {
        if (u.kind == TaskUpdate::Kind::progress) ++progressUpdates;
    });
    server.setFile("/files/a.zip", sample(400000));
    // 400000 bytes in pieces of 4096 make about 98 steps, so unthrottled progress would give far
    // more than two updates.
    server.setChunking(4096, 0);
    slow.start();
    ASSERT_TRUE(slow.enqueue(task("a")));
    ASSERT_TRUE(spinUntil([&] { return slow.record("a") && slow.record("a")->status == TaskStatus::complete; }));
    // The clock never moved: only the first (0.0) and the last (1.0) step are reported.
    EXPECT_EQ(progressUpdates, 2);
}

TEST_F(FileDownloaderTest, NotificationsFollowTheGroupTexts) {
    // This group has no groupNotificationId, so a task's notification is keyed by its own id, as
    // with "a" below.
    GroupNotifications perTask;
    perTask.running = NotificationText{"Downloading", "{displayName}"};
    perTask.complete = NotificationText{"Done", "{displayName}"};
    downloader->configureGroupNotifications("packs", perTask);
    GroupNotifications merged;
    merged.running = NotificationText{"Model", "{numFinished}/{numTotal}"};
    merged.complete = NotificationText{"Model", ""};
    // Makes the whole group share one notification under this key, with counts in place of a
    // task's name.
    merged.groupNotificationId = "tasmee-download";
    downloader->configureGroupNotifications("tasmee-download", merged);
    int taps = 0;
    downloader->registerTapCallback("tasmee-download", [&] { ++taps; });
    for (const QString id : {"a", "m1", "m2"}) server.setFile("/files/" + id + ".zip", sample(1000));
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("a")));
    ASSERT_TRUE(downloader->enqueue(task("m1", "tasmee-download")));
    ASSERT_TRUE(downloader->enqueue(task("m2", "tasmee-download")));
    for (const QString id : {"a", "m1", "m2"}) ASSERT_TRUE(waitForStatus(id, TaskStatus::complete));
    EXPECT_EQ(notifier.current.value("a").title, "Done");
    EXPECT_EQ(notifier.current.value("a").body, "Pack a");
    const auto model = notifier.current.value("tasmee-download");
    EXPECT_EQ(model.state, NotificationState::complete);
    // The text "1/2" is soon replaced by the completed one, so it is looked for among all
    // notifications shown and not in the current ones.
    bool sawCount = false;
    for (const auto& n : notifier.shown) sawCount = sawCount || (n.key == "tasmee-download" && n.body == "1/2");
    EXPECT_TRUE(sawCount);
    downloader->handleNotificationTap("tasmee-download");
    downloader->handleNotificationTap("a");  // a group without a tap callback
    EXPECT_EQ(taps, 1);
}

TEST_F(FileDownloaderTest, ADamagedStoreStartsEmptyAndIsCopiedAside) {
    // Destroyed first so that the planted file is not shared with a live downloader.
    downloader.reset();
    testing::writeFileBytes(dir.filePath("tasks.json"), "{not json");
    make();
    downloader->start();
    EXPECT_TRUE(downloader->allRecords().isEmpty());
    // The copy keeps the original bytes, so the content is still there after the downloader has
    // begun with an empty list.
    EXPECT_EQ(testing::readFileBytes(dir.filePath("tasks.json.damaged")), "{not json");
}

// A records file edited by hand or planted in the data folder must not make the downloader write,
// resume or delete anything outside its folder: such records are dropped when the file is read.
TEST_F(FileDownloaderTest, StoredRecordsThatLeadOutsideTheFolderAreDroppedWhenRead) {
    downloader.reset();
    // Moves the downloads one level down, so that the places the planted records point to still
    // lie inside the temporary folder and can be watched.
    root = dir.filePath("downloads");
    struct Planted {
        QString id;
        QString directory;
        QString filename;
    };
    // Each entry leaves the folder in another way. For climbing-name, packs and the first ".."
    // cancel out and the second ".." leads above the downloads folder.
    const Planted outside[] = {
        {"up", "../outside", "up.zip"},
        {"deep", "packs/../../outside", "deep.zip"},
        {"absolute", dir.filePath("outside"), "absolute.zip"},
        {"climbing-name", "packs", "../../climbing-name.zip"},
        {"absolute-name", "", dir.filePath("absolute-name.zip")},
        {"parent-name", "packs", ".."},
        {"backslash-name", "packs", "..\\..\\backslash-name.zip"},
    };
    Json records = Json::array();
    for (const Planted& p : outside) {
        DownloadTask t = task(p.id);
        t.directory = p.directory;
        t.filename = p.filename;
        t.retries = 0;
        // The server does have these files, so a record that was kept would really download
        // something.
        server.setFile("/files/" + p.id + ".zip", sample(3000));
        // Stored as running, the status of an interrupted task, so that start would take it up
        // again if it were not dropped.
        records.push_back(recordToJson(TaskRecord{t, TaskStatus::running, 0.0, -1, std::nullopt}));
    }
    // A ".part" outside the folder that a resumed record would append to and then move.
    testing::writeFileBytes(dir.filePath("outside/up.zip.part"), "mine");
    const DownloadTask good = task("good");
    server.setFile("/files/good.zip", sample(3000));
    records.push_back(recordToJson(TaskRecord{good, TaskStatus::running, 0.0, -1, std::nullopt}));
    Json document = Json::object();
    document["version"] = 1;
    document["records"] = records;
    testing::writeFileBytes(dir.filePath("tasks.json"), dumpJson(document));

    // Every file beside the downloads folder and the records file, with its bytes.
    const auto filesOutsideTheFolder = [&] {
        std::map<std::string, std::string> files;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(dir.path()).relativeFilePath(path);
            // Skips what may rightly change: the downloads themselves, the records file and any
            // file whose name begins like it.
            if (!relative.startsWith("downloads/") && !relative.startsWith("tasks.json"))
                files[relative.toStdString()] = testing::readFileBytes(path).toStdString();
        }
        return files;
    };
    const auto before = filesOutsideTheFolder();

    // Has to exist before start, since the dropped records are logged while the file is read.
    testing::LoggedLines log;
    make();
    // One task at a time, in their order: the planted records would all have run before "good".
    downloader->configureHoldingQueue(1);
    downloader->start();
    ASSERT_TRUE(waitForStatus("good", TaskStatus::complete));
    EXPECT_EQ(testing::readFileBytes(dir.filePath("downloads/pack-downloads/good.zip")), sample(3000));
    std::vector<std::string> kept;
    for (const TaskRecord& r : downloader->allRecords()) kept.push_back(r.task.taskId.toStdString());
    EXPECT_EQ(kept, std::vector<std::string>{"good"});
    EXPECT_EQ(downloader->record("good")->task, good);
    // Compares names and bytes, so a file that was added, altered or deleted would show, including
    // the planted up.zip.part.
    EXPECT_EQ(filesOutsideTheFolder(), before);
    const QString logged = log.taken().join('\n');
    // The quotes around the id keep a short one such as "up" from matching inside another word of
    // the log.
    for (const Planted& p : outside) EXPECT_TRUE(logged.contains('"' + p.id + '"')) << p.id.toStdString();
}

// The program may drop its downloader while a request waits for its answer: the answer that
// arrives later reaches nobody, in every build.
TEST_F(FileDownloaderTest, ADownloaderDestroyedBeforeTheAnswerArrivesIgnoresIt) {
    // Atomic because the responder sets and reads these flags on another thread while the test
    // spins.
    std::atomic<bool> answer{false};
    std::atomic<bool> asked{false};
    server.setResponder("/files/slow.zip", [&](const testing::ReceivedRequest&) {
        asked = true;
        // Waits at most 500 times 10 ms, so a test that fails early does not leave the server
        // waiting for long.
        for (int i = 0; i < 500 && !answer; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return testing::CannedResponse{200, sample(5000), "application/octet-stream", {}};
    });
    downloader->start();
    ASSERT_TRUE(downloader->enqueue(task("slow")));
    // The request must have reached the server before the downloader goes, otherwise there would
    // be no answer on its way.
    ASSERT_TRUE(spinUntil([&] { return asked.load(); }));
    const qsizetype before = updates.size();
    downloader.reset();
    answer = true;
    // Gives the late answer time to arrive while events are still handled; after that, no update
    // was added and no request repeated.
    testing::spinFor(300);
    EXPECT_EQ(updates.size(), before);
    EXPECT_EQ(server.requestCount("/files/slow.zip"), 1);
}

}  // namespace
}  // namespace norvex
