/*
 * Runs recitation downloads from end to end: a real HTTP client and file downloader against a
 * local test server, with the audio store as the place where finished surahs land. The fixture's
 * open() stacks BackgroundDownloads on the downloader and BackgroundRecitations on that, then
 * starts them; close() takes them down, so one test can run the program twice over the same
 * folders. Tests queue surahs, make the server fail or stall, and spin until the task record or
 * the store shows the expected state. Each task's metadata carries its addresses and the index of
 * the one in use, which is how a fallback is followed.
 */
#include "features/audio/services/background_recitations.h"

#include "core/async/clock.h"
#include "core/async/future_utils.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "features/audio/data/audio_files.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::HttpTestServer;
using testing::spinUntil;

const QString kName = QStringLiteral("Reciter Seven – Murattal");

// A word-timing store that publishes the packs of some reciters and records what it is asked to
// fetch; its fetches never end, so a caller that waited for one would never finish.
class RecordingTimingPacks : public WordTimingPacks {
public:
    explicit RecordingTimingPacks(QSet<qint64> published) : published_(std::move(published)) {}
    bool publishes(qint64 reciterId) const override { return published_.contains(reciterId); }
    bool has(qint64) const override { return false; }
    QFuture<std::optional<TimingPack>> load(qint64) const override { return readyFuture(std::optional<TimingPack>{}); }
    // Notes repeated calls too, so [7, 7] means two fetches were asked for. The list is mutable
    // because the interface is const.
    QFuture<bool> ensure(qint64 reciterId) const override {
        ensured.append(reciterId);
        return pending_.future();
    }
    mutable QList<qint64> ensured;

private:
    QSet<qint64> published_;
    QPromise<bool> pending_;
};

// One letter repeated over 24 KiB, so a mixed-up file shows at once: surah 3 gives 'd'. The
// letters come round again after 26 surahs. The size must stay above the points at which tests
// stall a transfer (4 and 8 KiB), or there would be no partial file.
QByteArray audioBytes(qint64 surah) {
    return QByteArray(24 * 1024, static_cast<char>('a' + surah % 26));
}

class BackgroundRecitationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The id is also spelled out in downloadedFile() and in task ids such as "rec-7-5", so it
        // cannot be changed here alone.
        reciter.id = 7;
        reciter.nameEn = QStringLiteral("Reciter Seven");
        reciter.folderUrl = server.origin() + QStringLiteral("/source/");
    }
    void TearDown() override { close(); }

    // One run of the program over the same folders.
    void open(int retryDelayMs = 10, bool withHandler = true) {
        DownloaderOptions options;
        options.retryDelayMs = retryDelayMs;
        options.progressIntervalMs = 0;
        options.requestTimeoutMs = 5000;
        // The task list is kept under root as well, which is how a second open() finds the tasks
        // of the first.
        downloader = std::make_shared<FileDownloader>(client, root.path(),
                                                      QDir(root.path()).filePath(QStringLiteral("download_tasks.json")),
                                                      SystemClock::instance(), options);
        downloader->setNotifier(&notifier);
        // Only the notices run on the manual clock; the downloader has the system clock, so its
        // retries pass in real time.
        downloads = std::make_unique<BackgroundDownloads>(downloader, noticeClock);
        downloads->notices().attach([this](const DownloadNotice& notice) { notices.append(notice); });
        downloads->notices().setInFront(true);
        // Created before start(), so that it is in place for tasks found complete at the start.
        // wordTiming is read here, so a test must set it before open(). Without the handler,
        // recitations stays null and the helpers that go through it, such as statusOf(), cannot be
        // used.
        if (withHandler) recitations = std::make_unique<BackgroundRecitations>(*downloads, files, wordTiming);
        awaitFuture(downloads->start());
    }
    // Reverse of the order in open(), since each object was built on the next one reset here.
    // Resetting an empty pointer does nothing, so TearDown may follow a test that has closed
    // already.
    void close() {
        recitations.reset();
        downloads.reset();
        downloader.reset();
    }
    // Opens with the default delay and the handler, whatever the first open() was given.
    void restart() {
        close();
        open();
    }

    QList<QUrl> urls(const QStringList& paths) const {
        QList<QUrl> all;
        for (const QString& path : paths) all.append(server.url(path));
        return all;
    }
    void enqueue(qint64 surah, const QStringList& paths) {
        awaitFuture(recitations->enqueueSurah(reciter, surah, kName, urls(paths)));
    }
    // Nothing means there is no record, which is also how a surah ends once it has been moved to
    // the store.
    std::optional<TaskStatus> statusOf(qint64 surah) const {
        const std::optional<TaskRecord> record = recitations->recordFor(reciter.id, surah);
        return record ? std::optional(record->status) : std::nullopt;
    }
    // A missing record equals no status, so waiting for complete on a task that is handled and
    // removed may miss it; use waitForStore() there.
    bool waitForStatus(qint64 surah, TaskStatus status) {
        return spinUntil([&] { return statusOf(surah) == status; });
    }
    // Waits for the file and for the record to go. The file alone could be seen while the task is
    // still being wound up, and checks on what is left behind would come too early.
    bool waitForStore(qint64 surah) {
        return spinUntil([&] { return files.exists(reciter.id, surah) && !statusOf(surah); });
    }
    // Gives 0 for the first address, and -1 both without a record and with metadata that cannot be
    // read.
    int metaIndexOf(qint64 surah) const {
        const std::optional<TaskRecord> record = recitations->recordFor(reciter.id, surah);
        if (!record) return -1;
        const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(record->task);
        return meta ? meta->urlIndex : -1;
    }
    // A missing file and an empty one both give no bytes; files.exists() tells whether the store
    // counts the surah as there.
    QByteArray storeBytes(qint64 surah) const {
        QFile file(files.fileFor(reciter.id, surah));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An ASSERT here leaves only this helper, so the calling test goes on with the failure noted.
    // Existing content is replaced.
    void writeFile(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writeStore(qint64 surah, const QByteArray& bytes) { writeFile(files.fileFor(reciter.id, surah), bytes); }
    QString downloadedFile(qint64 surah) const {
        return QDir(root.path()).filePath(QStringLiteral("recitation-downloads/7-%1.mp3").arg(surah));
    }
    // Moves the clock on by the longest wait so that held notices come due; each call moves it
    // again, which lets a test poll. The result covers all notices since the test began, not just
    // the new ones.
    QList<DownloadNotice> failedNotices() {
        noticeClock.advance(DownloadNotices::maxWaitMs);
        QList<DownloadNotice> failed;
        for (const DownloadNotice& notice : notices)
            if (notice.failed) failed.append(notice);
        return failed;
    }

    // The order of these members matters: files is initialised from root, and the notifier and the
    // notices list must outlive the downloader and the downloads that report to them.
    QTemporaryDir root;
    HttpTestServer server;
    QtHttpClient client;
    testing::RecordingNotifier notifier;
    ManualClock noticeClock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
    AudioFiles files{root.path()};
    ReciterRow reciter;
    QList<DownloadNotice> notices;
    std::shared_ptr<FileDownloader> downloader;
    std::unique_ptr<BackgroundDownloads> downloads;
    std::unique_ptr<BackgroundRecitations> recitations;
    // Null unless a test sets it, so most tests run without a word-timing store.
    std::shared_ptr<const WordTimingPacks> wordTiming;
};

TEST_F(BackgroundRecitationsTest, FreshTaskCarriesItsIdFileFolderAndMetadata) {
    open();
    const QStringList addresses{QStringLiteral("https://mirror.test/12/002.mp3"),
                                QStringLiteral("https://source.test/12/002.mp3")};
    // After the name come the reciter, the address index and the surah, three plain numbers that
    // are easy to swap: here reciter 12, index 0, surah 2.
    const DownloadTask task = recitations->taskFor(kName, 12, 0, 2, addresses);

    EXPECT_EQ(task.taskId, QStringLiteral("rec-12-2"));
    EXPECT_EQ(task.url, QUrl(addresses[0]));
    EXPECT_EQ(task.filename, QStringLiteral("12-2.mp3"));
    EXPECT_EQ(downloader->filePath(task), QDir(root.path()).filePath(QStringLiteral("recitation-downloads/12-2.mp3")));
    EXPECT_EQ(task.group, QStringLiteral("recitations"));
    EXPECT_EQ(task.retries, 2);
    EXPECT_TRUE(task.allowPause);
    EXPECT_EQ(task.displayName, kName);
    // Compared as text, so the order of the keys counts too. QJsonObject would sort them and put
    // "i" first.
    EXPECT_EQ(task.metaData, QStringLiteral(R"({"r":12,"s":2,"u":["https://mirror.test/12/002.mp3",)"
                                            R"("https://source.test/12/002.mp3"],"i":0})"));
    EXPECT_EQ(recitationTaskMeta(task),
              (RecitationTaskMeta{.reciterId = 12, .urlIndex = 0, .surah = 2, .urls = addresses}));
}

// Apart from the first two, each text breaks one thing in an otherwise valid object. Surahs run
// from 1 to 114, and the index must point into the addresses: with one address only 0 will do.
TEST(BackgroundRecitationsMeta, UnreadableMetadataReadsAsNothing) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "rec-12-2"},
        {"not an object", R"([12, 2, ["u"], 0])"},
        {"without i", R"({"r":12,"s":2,"u":["u"]})"},
        {"r as text", R"({"r":"12","s":2,"u":["u"],"i":0})"},
        {"r as a real", R"({"r":12.5,"s":2,"u":["u"],"i":0})"},
        {"a number among the addresses", R"({"r":12,"s":2,"u":["u",3],"i":0})"},
        {"surah 0", R"({"r":12,"s":0,"u":["u"],"i":0})"},
        {"surah 115", R"({"r":12,"s":115,"u":["u"],"i":0})"},
        {"index past the addresses", R"({"r":12,"s":2,"u":["u"],"i":1})"},
        {"negative index", R"({"r":12,"s":2,"u":["u"],"i":-1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadTask task;
        task.metaData = QString::fromUtf8(c.text);
        EXPECT_EQ(recitationTaskMeta(task), std::nullopt);
    }
}

TEST_F(BackgroundRecitationsTest, TaskWithUnreadableMetadataBelongsToNoReciterAndIsNeverFinished) {
    open();
    server.setFile(QStringLiteral("/odd.mp3"), audioBytes(4));
    // The address is real and the download completes; only the metadata is spoilt below, with the
    // reciter as text and no addresses. The task id stays rec-7-4.
    DownloadTask odd = recitations->taskFor(kName, 7, 0, 4, {server.url(QStringLiteral("/odd.mp3")).toString()});
    odd.metaData = QStringLiteral(R"({"r":"7","s":4,"u":[],"i":0})");
    ASSERT_TRUE(downloads->enqueue(odd));
    ASSERT_TRUE(waitForStatus(4, TaskStatus::complete));

    // Tasks are matched to a reciter by their metadata, so this one is passed over by cancelAll
    // and pauseAll too, while statusOf() still finds it by reciter and surah.
    EXPECT_TRUE(recitations->tasksOf(7).isEmpty());
    awaitFuture(recitations->cancelAll(7));
    awaitFuture(recitations->pauseAll(7));
    EXPECT_EQ(statusOf(4), TaskStatus::complete);
    EXPECT_FALSE(files.exists(7, 4));
    EXPECT_TRUE(QFileInfo::exists(downloadedFile(4)));
}

// One surah with two addresses: how the first fails, whether the second has the file, and whether
// the surah should reach the store.
struct FallbackCase {
    const char* name;
    int firstStatus;  // 0: nothing listens there
    bool secondServes;
    bool lands;
};

class BackgroundRecitationsFallback : public BackgroundRecitationsTest,
                                      public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(BackgroundRecitationsFallback, FailedAddressMovesOnSilentlyAndTheLastOneStaysFailed) {
    const FallbackCase c = GetParam();
    open();
    const QString second = QStringLiteral("/source/003.mp3");
    if (c.secondServes) server.setFile(second, audioBytes(3));
    QList<QUrl> addresses{c.firstStatus == 0 ? HttpTestServer::refusedUrl(QStringLiteral("/mirror/003.mp3"))
                                             : server.url(QStringLiteral("/mirror/003.mp3")),
                          server.url(second)};
    if (c.firstStatus != 0) server.failNext(QStringLiteral("/mirror/003.mp3"), c.firstStatus, -1);
    // Taken before queuing, so that the change made by a failure can be told from earlier ones.
    const qint64 changesBefore = files.changes();

    awaitFuture(recitations->enqueueSurah(reciter, 3, kName, addresses));

    if (c.lands) {
        ASSERT_TRUE(waitForStore(3));
        EXPECT_EQ(storeBytes(3), audioBytes(3));
        EXPECT_FALSE(QFileInfo::exists(downloadedFile(3)));
        EXPECT_TRUE(failedNotices().isEmpty());
    } else {
        // Both conditions are needed: a failure seen at index 0 would be that of the first
        // address, before the task moved on.
        ASSERT_TRUE(spinUntil([&] { return recitations->isFailed(7, 3) && metaIndexOf(3) == 1; }));
        EXPECT_FALSE(recitations->hasLiveTask(7, 3));
        EXPECT_FALSE(files.exists(7, 3));
        // No file arrived, yet the counter grows: a final failure counts as a change too.
        EXPECT_GT(files.changes(), changesBefore);
        QList<DownloadNotice> failed;
        ASSERT_TRUE(spinUntil([&] { return !(failed = failedNotices()).isEmpty(); }));
        // Two addresses failed but one notice came, so the move from the first to the second went
        // unannounced.
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed[0].titles, QStringList{kName});
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, BackgroundRecitationsFallback,
                         ::testing::Values(FallbackCase{"not found, then served", 404, true, true},
                                           FallbackCase{"server error, then served", 500, true, true},
                                           FallbackCase{"unreachable, then served", 0, true, true},
                                           FallbackCase{"not found at both", 404, false, false},
                                           FallbackCase{"unreachable, then not found", 0, false, false}),
                         [](const auto& tested) {
                             QString name = QString::fromUtf8(tested.param.name);
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ: "not found, then served" becomes
                             // "notfoundthenserved".
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]")), QString());
                             return name.toStdString();
                         });

TEST_F(BackgroundRecitationsTest, SurahOnTheDeviceQueuesNothingAndKeepsItsFailedRecord) {
    open();
    enqueue(5, {QStringLiteral("/gone/005.mp3")});
    ASSERT_TRUE(waitForStatus(5, TaskStatus::notFound));
    // Written after the failure, so that a failed record and a stored file exist for the same
    // surah.
    writeStore(5, "played before");

    enqueue(5, {QStringLiteral("/gone/005.mp3")});
    enqueue(6, {});

    EXPECT_EQ(statusOf(5), TaskStatus::notFound);
    // The record remains but the downloader holds no task for it, so nothing was queued.
    EXPECT_FALSE(downloader->taskForId(QStringLiteral("rec-7-5")));
    EXPECT_FALSE(statusOf(6)) << "a task without an address could never run";
    EXPECT_FALSE(recitations->isPaused(7)) << "only failed records";
    EXPECT_FALSE(recitations->hasActive(7));
}

TEST_F(BackgroundRecitationsTest, FailedSurahIsQueuedAgainFromTheFirstAddress) {
    open();
    const QStringList paths{QStringLiteral("/mirror/008.mp3"), QStringLiteral("/source/008.mp3")};
    enqueue(8, paths);
    ASSERT_TRUE(spinUntil([&] { return recitations->isFailed(7, 8) && metaIndexOf(8) == 1; }));
    // Only the first address has the file now. Queuing again at the stored index 1 would fail once
    // more.
    server.setFile(paths[0], audioBytes(8));

    enqueue(8, paths);
    EXPECT_EQ(metaIndexOf(8), 0);
    EXPECT_TRUE(recitations->hasLiveTask(7, 8));

    ASSERT_TRUE(waitForStore(8));
    EXPECT_EQ(storeBytes(8), audioBytes(8));
}

TEST_F(BackgroundRecitationsTest, PausedTaskThatTheDownloaderHoldsIsResumedFromItsPartialFile) {
    open();
    const QString path = QStringLiteral("/source/010.mp3");
    server.setFile(path, audioBytes(10));
    // Holds the transfer after 8 of its 24 KiB, so the pause falls in the middle of the file.
    server.setStallAfter(path, 8 * 1024);
    enqueue(10, {path});
    // Running is not enough: without some progress there would be no partial file to resume from.
    ASSERT_TRUE(spinUntil([&] {
        const auto record = recitations->recordFor(7, 10);
        return record && record->status == TaskStatus::running && record->progress > 0;
    }));
    awaitFuture(recitations->pauseAll(7));
    ASSERT_TRUE(waitForStatus(10, TaskStatus::paused));
    EXPECT_TRUE(recitations->isPaused(7));
    // The stall is removed before the held connection is let go, or the resumed request would run
    // into it again.
    server.clearMisbehaviour(path);
    server.releaseStalls();

    enqueue(10, {path});

    ASSERT_TRUE(waitForStore(10));
    EXPECT_EQ(storeBytes(10), audioBytes(10));
    EXPECT_TRUE(server.lastRequest(path).header("Range").startsWith("bytes=")) << "resumed, not started again";
}

TEST_F(BackgroundRecitationsTest, WholeRecitationQueuesOnlyTheSurahsNotOnTheDevice) {
    open();
    for (qint64 surah = 1; surah <= 10; ++surah) writeStore(surah, audioBytes(surah));
    // Stalled before the first byte, so no task can finish and drop out of the records while they
    // are counted.
    for (qint64 surah = 11; surah <= 114; ++surah) server.setStallAfter(QStringLiteral("/source/%1.mp3").arg(surah), 0);
    awaitFuture(recitations->enqueueAll(
        reciter, kName, [this](qint64 surah) { return urls({QStringLiteral("/source/%1.mp3").arg(surah)}); }));

    QStringList expected;
    // Surahs 11 to 114, which makes 104 tasks.
    for (qint64 surah = 11; surah <= 114; ++surah) expected.append(BackgroundRecitations::taskIdFor(7, surah));
    QStringList queued = downloads->records().keys();
    // Both lists are sorted as text, with "rec-7-100" before "rec-7-11", so the order of queuing
    // is not part of the check.
    queued.sort();
    expected.sort();
    EXPECT_EQ(queued, expected);
    EXPECT_TRUE(recitations->hasActive(7));
    EXPECT_FALSE(recitations->hasActive(8));

    awaitFuture(recitations->cancelAll(8));
    EXPECT_EQ(downloads->records().size(), expected.size()) << "another reciter's cancel leaves these alone";
    awaitFuture(recitations->cancelAll(7));
    EXPECT_TRUE(downloads->records().isEmpty());
    // Cancelling has to clear both layers, the records of the downloads and those the downloader
    // keeps itself.
    EXPECT_TRUE(downloader->allRecords().isEmpty());
    server.releaseStalls();
}

TEST_F(BackgroundRecitationsTest, PauseAllParksQueuedTasksAndResumeAllRequeuesThemAtTheirStoredAddress) {
    // A retry delay of a minute keeps surah 4 waiting to retry for the rest of the test.
    open(60000);
    const QStringList slow{QStringLiteral("/source/001.mp3"), QStringLiteral("/source/002.mp3"),
                           QStringLiteral("/source/003.mp3")};
    for (int i = 0; i < slow.size(); ++i) {
        server.setFile(slow[i], audioBytes(i + 1));
        server.setStallAfter(slow[i], 4096);
    }
    server.failNext(QStringLiteral("/source/004.mp3"), 503, -1);
    const QStringList fifth{QStringLiteral("/mirror/005.mp3"), QStringLiteral("/source/005.mp3")};
    server.setFile(fifth[1], audioBytes(5));

    // Queued before the slow ones, so that it gets a place, fails and starts its wait before they
    // take the places.
    enqueue(4, {QStringLiteral("/source/004.mp3")});
    ASSERT_TRUE(waitForStatus(4, TaskStatus::waitingToRetry));
    for (int i = 0; i < slow.size(); ++i) enqueue(i + 1, {slow[i]});
    ASSERT_TRUE(spinUntil([&] { return downloader->runningCount(BackgroundRecitations::kGroup) >= 3; }));
    // Surah 5 already moved on to its second address and waits for a free place.
    ASSERT_TRUE(downloads->enqueue(
        recitations->taskFor(kName, 7, 1, 5, {server.url(fifth[0]).toString(), server.url(fifth[1]).toString()})));
    ASSERT_EQ(statusOf(5), TaskStatus::enqueued);

    // Two kinds of pause follow: the running surahs 1 to 3 stop in mid-transfer, while the queued
    // surah 5 is taken out of the downloader and lives on only as a paused record.
    awaitFuture(recitations->pauseAll(7));
    for (qint64 surah : {1, 2, 3}) EXPECT_TRUE(waitForStatus(surah, TaskStatus::paused)) << surah;
    EXPECT_EQ(statusOf(5), TaskStatus::paused);
    EXPECT_FALSE(downloader->taskForId(QStringLiteral("rec-7-5"))) << "parked";
    EXPECT_EQ(statusOf(4), TaskStatus::waitingToRetry);
    EXPECT_FALSE(recitations->isPaused(7)) << "a task waits to retry";

    server.clearMisbehaviour(slow[0]);
    server.clearMisbehaviour(slow[1]);
    server.clearMisbehaviour(slow[2]);
    server.releaseStalls();
    awaitFuture(recitations->resumeAll(7));
    // Resuming keeps the index, unlike queuing anew or retrying, which go back to 0.
    EXPECT_EQ(metaIndexOf(5), 1);
    EXPECT_EQ(downloader->taskForId(QStringLiteral("rec-7-5"))->url, server.url(fifth[1]));

    for (qint64 surah : {1, 2, 3, 5}) {
        ASSERT_TRUE(waitForStore(surah)) << surah;
        EXPECT_EQ(storeBytes(surah), audioBytes(surah)) << surah;
    }
    // The surah went straight to its second address, so the first was never asked.
    EXPECT_EQ(server.requestCount(fifth[0]), 0);
    awaitFuture(recitations->cancelAll(7));
}

TEST_F(BackgroundRecitationsTest, ParkedSurahQueuedAgainIsFollowedToTheStore) {
    open();
    for (qint64 surah = 1; surah <= 3; ++surah) {
        server.setFile(QStringLiteral("/source/%1.mp3").arg(surah), audioBytes(surah));
        server.setStallAfter(QStringLiteral("/source/%1.mp3").arg(surah), 4096);
        enqueue(surah, {QStringLiteral("/source/%1.mp3").arg(surah)});
    }
    // With these three running, surah 4 can only wait in the queue, and it is the pause of a
    // waiting task that parks it.
    ASSERT_TRUE(spinUntil([&] {
        return statusOf(1) == TaskStatus::running && statusOf(2) == TaskStatus::running &&
               statusOf(3) == TaskStatus::running;
    }));
    server.setFile(QStringLiteral("/source/4.mp3"), audioBytes(4));
    enqueue(4, {QStringLiteral("/source/4.mp3")});
    ASSERT_EQ(statusOf(4), TaskStatus::enqueued);
    awaitFuture(recitations->pauseAll(7));
    ASSERT_EQ(statusOf(4), TaskStatus::paused);

    // Has to end the parking. If surah 4 still counted as parked, its completion would be passed
    // over and the file would never reach the store.
    enqueue(4, {QStringLiteral("/source/4.mp3")});
    for (qint64 surah = 1; surah <= 3; ++surah) server.clearMisbehaviour(QStringLiteral("/source/%1.mp3").arg(surah));
    server.releaseStalls();
    awaitFuture(recitations->resumeAll(7));

    // Its completion is handled, not ignored as that of a parked task.
    ASSERT_TRUE(waitForStore(4));
    EXPECT_EQ(storeBytes(4), audioBytes(4));
}

TEST_F(BackgroundRecitationsTest, RetryStartsAtTheFirstAddressAndLeavesAFileThatAppearedMeanwhile) {
    open();
    const QStringList paths{QStringLiteral("/mirror/009.mp3"), QStringLiteral("/source/009.mp3")};
    enqueue(9, paths);
    ASSERT_TRUE(spinUntil([&] { return recitations->isFailed(7, 9) && metaIndexOf(9) == 1; }));
    // The stored file does not stop the retry: the task still runs, and the clash is settled only
    // when it finishes.
    writeStore(9, "streamed meanwhile");
    server.setFile(paths[0], audioBytes(9));

    awaitFuture(recitations->retryFailed(7));
    EXPECT_EQ(metaIndexOf(9), 0);

    ASSERT_TRUE(spinUntil([&] { return !statusOf(9); }));
    // One request from the first round, as a 404 is not repeated at the same address, and one from
    // the retry.
    EXPECT_EQ(server.requestCount(paths[0]), 2);
    EXPECT_EQ(storeBytes(9), QByteArray("streamed meanwhile"));
    EXPECT_FALSE(QFileInfo::exists(downloadedFile(9))) << "the unused download is not left behind";
}

TEST_F(BackgroundRecitationsTest, FinishMovesOnlyAWholeFileIntoAFreePlace) {
    const struct {
        const char* name;
        std::optional<QByteArray> downloaded;
        std::optional<QByteArray> inStore;
        QByteArray storeAfter;
    } cases[] = {
        {"a whole file", audioBytes(20), std::nullopt, audioBytes(20)},
        {"the surah is already there", audioBytes(20), QByteArray("kept"), QByteArray("kept")},
        {"an empty file", QByteArray(), std::nullopt, QByteArray()},
        {"no file", std::nullopt, std::nullopt, QByteArray()},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a file in the store, which would occupy the place in the later
        // ones.
        QFile::remove(files.fileFor(7, 20));
        if (c.downloaded) writeFile(downloadedFile(20), *c.downloaded);
        if (c.inStore) writeStore(20, *c.inStore);
        // The address is never asked: finish() works only from the file on disk, which each case
        // has laid out itself.
        const DownloadTask task = recitations->taskFor(kName, 7, 0, 20, {server.url(QStringLiteral("/a")).toString()});
        const qint64 changesBefore = files.changes();

        awaitFuture(recitations->finish(task));

        EXPECT_EQ(storeBytes(20), c.storeAfter);
        EXPECT_EQ(files.exists(7, 20), !c.storeAfter.isEmpty());
        // The download is gone in each case, whether it was moved, not needed or empty, and the
        // change counter grows even where nothing was moved.
        EXPECT_FALSE(QFileInfo::exists(downloadedFile(20)));
        EXPECT_GT(files.changes(), changesBefore);
    }
}

TEST_F(BackgroundRecitationsTest, SecondFinishOfATaskBeingFinishedDoesNothing) {
    open();
    writeFile(downloadedFile(11), audioBytes(11));
    const DownloadTask task = recitations->taskFor(kName, 7, 0, 11, {server.url(QStringLiteral("/a")).toString()});
    const qint64 changesBefore = files.changes();

    QFuture<void> first = recitations->finish(task);
    // Called before the first has been awaited. It must return a finished future at once and leave
    // the move to the first.
    QFuture<void> second = recitations->finish(task);
    EXPECT_TRUE(second.isFinished());
    awaitFuture(first);

    EXPECT_EQ(storeBytes(11), audioBytes(11));
    EXPECT_EQ(files.changes(), changesBefore + 1) << "the second finish ran as well";
}

TEST_F(BackgroundRecitationsTest, DownloadSurvivesARestartAndLandsInTheStore) {
    open();
    const QStringList paths{QStringLiteral("/mirror/012.mp3"), QStringLiteral("/source/012.mp3")};
    server.setFile(paths[1], audioBytes(12));
    server.setStallAfter(paths[1], 4096);
    enqueue(12, paths);
    // Waits until the task has moved to its second address and is running there, so the restart
    // has to bring back the index as well as the task.
    ASSERT_TRUE(spinUntil([&] { return metaIndexOf(12) == 1 && statusOf(12) == TaskStatus::running; }));

    restart();
    server.clearMisbehaviour(paths[1]);
    server.releaseStalls();

    ASSERT_TRUE(waitForStore(12));
    EXPECT_EQ(storeBytes(12), audioBytes(12));
    // One file and no leftovers. The store pads the number to three digits, where the download
    // folder has "7-12.mp3".
    EXPECT_EQ(QDir(files.folderOf(7)).entryList(QDir::Files), QStringList{QStringLiteral("012.mp3")});
}

TEST_F(BackgroundRecitationsTest, CompleteTaskFoundAtStartIsFinished) {
    // A run that ended before the completion was handled.
    open(10, false);
    const QString path = QStringLiteral("/source/013.mp3");
    server.setFile(path, audioBytes(13));
    // taskFor is static, so it works without a handler; the task goes straight to the downloads.
    ASSERT_TRUE(downloads->enqueue(BackgroundRecitations::taskFor(kName, 7, 0, 13, {server.url(path).toString()})));
    ASSERT_TRUE(spinUntil([&] {
        const auto record = downloader->record(QStringLiteral("rec-7-13"));
        return record && record->status == TaskStatus::complete;
    }));
    close();
    // Shows that the first run left the surah unhandled, so only the second open() can have moved
    // it.
    ASSERT_FALSE(files.exists(7, 13));

    open();

    ASSERT_TRUE(waitForStore(13));
    EXPECT_EQ(storeBytes(13), audioBytes(13));
    EXPECT_FALSE(downloader->record(QStringLiteral("rec-7-13")));
}

TEST_F(BackgroundRecitationsTest, QueuingASurahFetchesThePublishedWordTimingPackWithoutWaitingForIt) {
    auto packs = std::make_shared<RecordingTimingPacks>(QSet<qint64>{7});
    // Has to come before open(), which hands the store to the handler.
    wordTiming = packs;
    open();
    const QString path = QStringLiteral("/source/014.mp3");
    server.setFile(path, audioBytes(14));
    writeStore(3, audioBytes(3));

    enqueue(3, {QStringLiteral("/source/003.mp3")});  // on the device: the pack is still fetched
    EXPECT_EQ(packs->ensured, (QList<qint64>{7}));
    // Surah 3 was in the store, so the pack was asked for without a single request for audio.
    EXPECT_EQ(server.totalRequestCount(), 0);
    enqueue(14, {path});
    EXPECT_TRUE(waitForStore(14));
    // The pack is asked for again with each queued surah, even while the first fetch is still
    // pending.
    EXPECT_EQ(packs->ensured, (QList<qint64>{7, 7}));

    reciter.id = 8;  // no pack published for this reciter
    enqueue(14, {path});
    EXPECT_EQ(packs->ensured, (QList<qint64>{7, 7}));
}

TEST_F(BackgroundRecitationsTest, NotificationsShareOneGroupNotificationWithTheTitleAndCounts) {
    // The title is static and shared by the whole test program, so it is put back at the end.
    const QString previous = BackgroundRecitations::title;
    BackgroundRecitations::title = QStringLiteral("Download recitations");
    open();
    const std::optional<GroupNotifications> texts = recitations->notifications();
    ASSERT_TRUE(texts.has_value());
    // The counts stay as placeholders in these texts and are filled in only when a notification is
    // shown.
    const NotificationText progress{QStringLiteral("Download recitations"), QStringLiteral("{numFinished}/{numTotal}")};
    EXPECT_EQ(texts->running, progress);
    EXPECT_EQ(texts->complete, progress);
    EXPECT_EQ(texts->paused, progress);
    EXPECT_EQ(texts->error, (NotificationText{QStringLiteral("Download recitations"), QStringLiteral("{numFailed}")}));
    EXPECT_EQ(texts->groupNotificationId, QStringLiteral("recitations"));
    EXPECT_TRUE(texts->progressBar);

    server.setFile(QStringLiteral("/source/015.mp3"), audioBytes(15));
    enqueue(15, {QStringLiteral("/source/015.mp3")});
    enqueue(16, {QStringLiteral("/source/missing.mp3")});
    ASSERT_TRUE(waitForStore(15));
    ASSERT_TRUE(waitForStatus(16, TaskStatus::notFound));
    // The failure at the last address leaves the group in error, with the count filled in.
    ASSERT_TRUE(spinUntil(
        [&] { return notifier.current.value(QStringLiteral("recitations")).state == NotificationState::error; }));
    // One of the two surahs failed, so {numFailed} becomes 1.
    EXPECT_EQ(notifier.current.value(QStringLiteral("recitations")).body, QStringLiteral("1"));
    for (const ShownNotification& shown : notifier.shown) {
        SCOPED_TRACE(shown.body.toStdString());
        EXPECT_EQ(shown.key, QStringLiteral("recitations"));
        EXPECT_EQ(shown.group, QStringLiteral("recitations"));
        EXPECT_EQ(shown.title, QStringLiteral("Download recitations"));
        // A brace left in the body would be a placeholder that was never filled in.
        EXPECT_FALSE(shown.body.contains(u'{'));
    }
    BackgroundRecitations::title = previous;
}

}  // namespace
}  // namespace norvex
