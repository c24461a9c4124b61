/*
 * Tests the model download that runs through persistent background tasks, and the providers that
 * show its state. A generated model is served by a local mirror; each file becomes one task, lands
 * in a staging folder, is checked and moved into the model's folder, and the model is then
 * committed. The installs counter marks that commit, and the tests wait on it where no future is
 * at hand. The fixture can rebuild the downloader, the task list and the handler over the same
 * folders, which is how a restart of the program is played. start() has to follow a restart before
 * downloads are expected to run.
 */
#include "features/tasmee/services/model_download.h"

#include "features/tasmee/model_mirror.h"
#include "features/tasmee/services/tasmee_model_download.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::failureOf;
using testing::GeneratedModel;
using testing::ModelMirror;
using testing::readFileBytes;
using testing::spinUntil;
using testing::writeFileBytes;

// Each test gets its own temporary folder and mirror, so task records, staged files and installed
// models never pass from one test to the next.
class BackgroundModelDownloadTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // A new downloader over the same folders, as at a start of the program.
    void restart() {
        // Torn down from the top: the handler was built on a reference to the downloads, and these
        // share the downloader. Another order would leave the handler with a dangling reference.
        handler.reset();
        downloads.reset();
        downloader.reset();
        DownloaderOptions options;
        options.retryDelayMs = 10;
        options.progressIntervalMs = 0;
        // The task file keeps its name inside the test's folder, so a rebuilt downloader meets the
        // records its predecessor left there.
        downloader = std::make_shared<FileDownloader>(*client, dir.path(), dir.filePath("download_tasks.json"),
                                                      SystemClock::instance(), options);
        downloads = std::make_unique<BackgroundDownloads>(downloader);
        handler = std::make_shared<BackgroundModelDownload>(*downloads);
        QObject::connect(handler.get(), &BackgroundModelDownload::progress,
                         [this](const QString& key, const ModelDownloadProgress& p) {
                             events.append({key, p});
                         });
    }
    void start() { awaitFuture(downloads->start()); }

    // Ids of the tasks in the handler's own group that still have a record. An empty list means
    // that nothing is left to run, retry or hand over.
    QStringList groupRecords() const {
        QStringList ids;
        for (const TaskRecord& record : downloads->records())
            if (record.task.group == BackgroundModelDownload::kGroup) ids.append(record.task.taskId);
        return ids;
    }
    ModelStore store() const { return ModelStore::inSupportDir(dir.path()); }
    QString target(qsizetype index) const {
        return QDir(store().modelDir(model.manifest)).filePath(model.manifest.files[index].name);
    }
    // Where the downloader leaves a finished file before the handler checks and moves it. Together
    // with target() it tells a file that only arrived from one that was installed.
    QString downloaded(qsizetype index) const {
        return dir.filePath("model-downloads/" +
                            BackgroundModelDownload::downloadNameOf(model.manifest, model.manifest.files[index]));
    }
    DownloadTask task(qsizetype index) const {
        return BackgroundModelDownload::taskFor(model.manifest, model.manifest.files[index]);
    }

    QTemporaryDir dir;
    ModelMirror mirror;
    // Members are made in the order they stand here and destroyed in reverse, so the client needs
    // the mirror above it, and the handler, declared below the downloads, is gone before them.
    std::shared_ptr<HttpClient> client = mirror.client();
    std::shared_ptr<FileDownloader> downloader;
    std::unique_ptr<BackgroundDownloads> downloads;
    std::shared_ptr<BackgroundModelDownload> handler;
    // The three sizes add up to 13300 bytes, the total that the progress checks expect.
    GeneratedModel model = GeneratedModel::make(recitationModelId, "2.0", {4000, 9000, 300});
    QList<QPair<QString, ModelDownloadProgress>> events;
};

TEST_F(BackgroundModelDownloadTest, EveryFileArrivesIsMovedAndTheModelIsCommitted) {
    // The title is a static member shared by every handler. It is set before restart() so that the
    // new handler is built with it already in place.
    BackgroundModelDownload::title = "Tasmee model";
    restart();
    start();
    mirror.serve(model);
    // A model of an older kind, in a folder the new model does not use. Its whole tree is expected
    // to be gone once the new model is committed.
    writeFileBytes(dir.filePath("recitation_models/tarteel-whisper-base-ar-quran/1/model.bin"), "old");
    QList<ModelDownloadProgress> seen;
    const InstalledModel installed = awaitFuture(
        handler->download(model.manifest, nullptr, [&](const ModelDownloadProgress& p) { seen.append(p); }));
    EXPECT_EQ(installed.manifest, model.manifest);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(readFileBytes(target(i)), model.contents[i]);
        EXPECT_FALSE(QFileInfo::exists(downloaded(i)));
    }
    EXPECT_TRUE(awaitFuture(store().installedFor(model.manifest)));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("recitation_models/tarteel-whisper-base-ar-quran")));
    EXPECT_EQ(handler->installs().value(), 1);
    EXPECT_TRUE(groupRecords().isEmpty());
    EXPECT_FALSE(handler->active());
    ASSERT_FALSE(seen.isEmpty());
    // Progress counts the bytes of the whole model and not of one file: 4000 + 9000 + 300 = 13300,
    // reached in the last report.
    EXPECT_EQ(seen.last(), (ModelDownloadProgress{13300, 13300}));
    for (const auto& event : events) EXPECT_EQ(event.first, recitationModelId + "@2.0");

    const DownloadTask t = task(0);
    // The id joins a prefix, the model id, its version and the file name. Two versions of a model
    // therefore never share a task or a staged file, although both have a part0.bin.
    EXPECT_EQ(t.taskId, "tasmee-dl-" + recitationModelId + "-2.0-part0.bin");
    EXPECT_EQ(t.filename, recitationModelId + "-2.0-part0.bin");
    EXPECT_EQ(t.directory, "model-downloads");
    EXPECT_EQ(t.displayName, "Tasmee model");
    EXPECT_TRUE(t.allowPause && t.userInitiated && t.largeFile);
    EXPECT_EQ(t.retries, 3);
    const GroupNotifications notes = *handler->notifications();
    // The handler leaves the placeholders in braces unfilled; it hands over the template and not
    // the numbers.
    EXPECT_EQ(notes.running, (NotificationText{"Tasmee model", "{numFinished}/{numTotal}"}));
    EXPECT_EQ(notes.paused, notes.running);
    EXPECT_EQ(notes.complete, (NotificationText{"Tasmee model", ""}));
    EXPECT_EQ(notes.groupNotificationId, "tasmee-download");
}

TEST_F(BackgroundModelDownloadTest, FilesAlreadyInPlaceNeedNoTask) {
    start();
    // Installed: returns at once; verified but uncommitted: commits at once.
    for (const bool committed : {true, false}) {
        // The versions differ, so the second round cannot profit from the commit of the first.
        model = GeneratedModel::make(recitationModelId, committed ? "1.0" : "1.1", {10, 20});
        model.writeInto(store().modelDir(model.manifest));
        if (committed) awaitFuture(store().markInstalled(model.manifest));
        EXPECT_EQ(awaitFuture(handler->download(model.manifest)).manifest, model.manifest) << committed;
        EXPECT_TRUE(groupRecords().isEmpty()) << committed;
    }
    EXPECT_EQ(mirror.primary.totalRequestCount(), 0);
    // Only the uncommitted round, version 1.1, counts as an install. Version 1.0 was committed
    // through the store beforehand, so the handler had nothing to do but return it.
    EXPECT_EQ(handler->installs().value(), 1);
}

TEST_F(BackgroundModelDownloadTest, TwoCallersShareOneSetOfTasks) {
    start();
    mirror.serve(model);
    mirror.primary.setChunking(2000, 5);
    // The second call comes before the first is awaited, so it meets a running download and joins
    // it. Were it to enqueue its own tasks, the request counts below would be 2 and the install
    // would be counted twice.
    const QFuture<InstalledModel> first = handler->download(model.manifest);
    const QFuture<InstalledModel> second = handler->download(model.manifest);
    EXPECT_EQ(awaitFuture(first), awaitFuture(second));
    for (qsizetype i = 0; i < 3; ++i) EXPECT_EQ(mirror.primary.requestCount(model.pathOf(i)), 1) << i;
    EXPECT_EQ(handler->installs().value(), 1);
}

TEST_F(BackgroundModelDownloadTest, ProgressIsCappedBelowOneAndStateCodesAreIgnored) {
    start();
    awaitFuture(handler->onUpdate(TaskUpdate::ofProgress(task(1), 1.0, 9000)));
    ASSERT_EQ(events.size(), 1);
    // A task at 1.0 still has to be checked and moved, so its share is capped at 0.99: 9000 * 0.99
    // = 8910 of the model's 13300 bytes.
    EXPECT_EQ(events[0].second, (ModelDownloadProgress{8910, 13300}));
    // A negative progress value is a state code and not a fraction. Taken as a fraction it would
    // report minus 9000 bytes, so no event may follow.
    awaitFuture(handler->onUpdate(TaskUpdate::ofProgress(task(1), -1, 9000)));
    DownloadTask foreign = task(0);
    // This metadata holds no complete manifest, so the update cannot be tied to a model and is
    // dropped without an error.
    foreign.metaData = R"({"m": {"id": "x"}, "f": "part0.bin"})";
    awaitFuture(handler->onUpdate(TaskUpdate::ofProgress(foreign, 0.5, 10)));
    DownloadTask misnamed = task(0);
    misnamed.taskId = "tasmee-dl-elsewhere";  // metadata that does not belong to its task
    awaitFuture(handler->onUpdate(TaskUpdate::ofProgress(misnamed, 0.5, 10)));
    EXPECT_EQ(events.size(), 1);
}

TEST_F(BackgroundModelDownloadTest, ACompletionDeliveredTwiceInstallsOnce) {
    start();
    model = GeneratedModel::make(recitationModelId, "2.0", {500});
    // The file is put where a finished task would have left it, so the completion can be delivered
    // by hand without a request.
    writeFileBytes(downloaded(0), model.contents[0]);
    // The live update and the start-up hand-over of the same task.
    const QFuture<void> a = handler->onUpdate(TaskUpdate::ofStatus(task(0), TaskStatus::complete));
    // Sent before the first delivery is awaited, so the two can overlap. The later one must cope
    // with a staged file that the other has already moved away.
    const QFuture<void> b = handler->onTaskComplete(task(0));
    awaitFuture(a);
    awaitFuture(b);
    EXPECT_TRUE(awaitFuture(store().installedFor(model.manifest)));
    EXPECT_EQ(readFileBytes(target(0)), model.contents[0]);
    EXPECT_EQ(handler->installs().value(), 1);
}

TEST_F(BackgroundModelDownloadTest, AWrongChecksumFailsAndLeavesNoRecord) {
    start();
    mirror.serve(model);
    QByteArray wrong = model.contents[1];
    // One changed byte keeps the length at 9000, so a comparison of sizes would accept the file
    // and only the checksum can tell.
    wrong[0] = static_cast<char>(wrong[0] ^ 0x55);
    mirror.primary.setFile(model.pathOf(1), wrong);
    EXPECT_EQ(failureOf(handler->download(model.manifest)), "Downloaded file does not match its checksum: part1.bin");
    // The caller may hear of the failure before the task's record is removed, so the test waits
    // for the record and only then looks at the files.
    ASSERT_TRUE(spinUntil([&] { return !groupRecords().contains(task(1).taskId); }));
    EXPECT_FALSE(QFileInfo::exists(downloaded(1)));
    EXPECT_FALSE(QFileInfo::exists(target(1)));
    EXPECT_FALSE(awaitFuture(store().installedFor(model.manifest)));
}

TEST_F(BackgroundModelDownloadTest, CancelFailsEveryWaiterAndEmptiesTheGroup) {
    start();
    mirror.serve(model);
    mirror.primary.setChunking(100, 30);
    auto token = std::make_shared<ModelDownloadCancel>();
    const QFuture<InstalledModel> first = handler->download(model.manifest, token);
    const QFuture<InstalledModel> second = handler->download(model.manifest);
    // Three records mean that every file has been enqueued, so the cancel meets the full group and
    // not one still being set up.
    ASSERT_TRUE(spinUntil([&] { return groupRecords().size() == 3; }));
    EXPECT_EQ(handler->active(), model.manifest);
    token->cancel();
    EXPECT_EQ(failureOf(first), "Download cancelled");
    // The second caller gave no token of its own. The callers share one download, so the token of
    // one ends it for both.
    EXPECT_EQ(failureOf(second), "Download cancelled");
    EXPECT_TRUE(groupRecords().isEmpty());
    EXPECT_FALSE(handler->active());
}

TEST_F(BackgroundModelDownloadTest, RetryFetchesOnlyTheFailedFile) {
    start();
    mirror.serve(model);
    // The -1 keeps the refusal in force until clearMisbehaviour() lifts it.
    mirror.primary.failNext(model.pathOf(1), 404, -1);
    EXPECT_EQ(failureOf(handler->download(model.manifest)), "HTTP status 404");
    // The other two files go on after the failure, and their records leave the group. The failed
    // task keeps its record, which is what retry() has to work from.
    ASSERT_TRUE(spinUntil([&] { return groupRecords() == QStringList{task(1).taskId}; }));
    EXPECT_EQ(downloads->records().value(task(1).taskId).status, TaskStatus::notFound);
    mirror.primary.clearMisbehaviour(model.pathOf(1));
    awaitFuture(handler->retry());
    // The caller's future has already failed and cannot report the later success, so the installs
    // counter is watched instead.
    ASSERT_TRUE(spinUntil([&] { return handler->installs().value() == 1; }));
    EXPECT_EQ(mirror.primary.requestCount(model.pathOf(0)), 1);
    // One refused request and one from retry() make 2. The three retries a task is allowed are not
    // spent on a 404, or the count would be higher.
    EXPECT_EQ(mirror.primary.requestCount(model.pathOf(1)), 2);
    EXPECT_TRUE(awaitFuture(store().installedFor(model.manifest)));
}

TEST_F(BackgroundModelDownloadTest, PauseAndResumeActOnTheWholeGroup) {
    start();
    mirror.serve(model);
    mirror.primary.setChunking(100, 30);
    const QFuture<InstalledModel> run = handler->download(model.manifest);
    // The pause check below would hold for an empty list of records, so the three tasks must exist
    // first.
    ASSERT_TRUE(spinUntil([&] { return groupRecords().size() == 3; }));
    awaitFuture(handler->pause());
    ASSERT_TRUE(spinUntil([&] {
        for (const TaskRecord& r : downloads->records())
            if (r.status != TaskStatus::paused) return false;
        return true;
    }));
    mirror.primary.setChunking(64 * 1024, 0);
    awaitFuture(handler->resume());
    // The future given out before the pause is still the one that completes; a pause does not fail
    // its waiters.
    EXPECT_EQ(awaitFuture(run).manifest, model.manifest);
}

TEST_F(BackgroundModelDownloadTest, ACompletedTaskFoundAtRestartIsInstalled) {
    mirror.serve(model);
    {
        // The program stops after the downloader finished the files but before they were installed.
        DownloaderOptions options;
        options.progressIntervalMs = 0;
        // Uses the same folder and task file as the fixture, but no handler listens to it, so
        // finished files stay staged and their records stay complete. The inner scope ends it
        // before restart() opens that task file again.
        FileDownloader before(*client, dir.path(), dir.filePath("download_tasks.json"), SystemClock::instance(),
                              options);
        before.start();
        for (qsizetype i = 0; i < 3; ++i) ASSERT_TRUE(before.enqueue(task(i)));
        ASSERT_TRUE(spinUntil([&] {
            for (qsizetype i = 0; i < 3; ++i)
                if (before.record(task(i).taskId)->status != TaskStatus::complete) return false;
            return true;
        }));
    }
    restart();
    // Nobody calls download() here. Starting the downloads is enough to hand the finished tasks to
    // the handler, which finds the model in their metadata.
    start();
    ASSERT_TRUE(spinUntil([&] { return handler->installs().value() == 1; }));
    EXPECT_TRUE(awaitFuture(store().installedFor(model.manifest)));
    EXPECT_TRUE(groupRecords().isEmpty());
}

// Adds a provider container around the running handler, so a notifier or backend read from it
// works on the same tasks, counter and store that the base fixture inspects.
class TasmeeModelDownloadTest : public BackgroundModelDownloadTest {
protected:
    void SetUp() override {
        BackgroundModelDownloadTest::SetUp();
        start();
        container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{overrideValue(backgroundModelDownloadProvider, handler)});
    }
    std::unique_ptr<ProviderContainer> container;
};

// Runs the event loop until a change of `notifier` leaves it `done`. The download ends in such a
// change, so this waits exactly as long as the work takes; the bound, far above any load, only
// turns a download that never ends into a failure instead of a hung test.
bool changesUntil(TasmeeModelDownload& notifier, const std::function<bool(const TasmeeModelDownloadState&)>& done) {
    // The state is optional and empty before the first download, so it is tested before `done` may
    // look into it.
    const auto reached = [&] { return notifier.state() && done(*notifier.state()); };
    // A state that already fits may never change again, so entering the loop without this check
    // could wait for the full bound.
    if (reached()) return true;
    QEventLoop loop;
    // The loop is the context of the connection and of the timer, so both end with it and neither
    // can call into this frame later.
    QObject::connect(&notifier, &TasmeeModelDownload::changed, &loop, [&] {
        if (reached()) loop.quit();
    });
    QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more because the loop may have ended by the timer, in which case the answer is
    // false.
    return reached();
}

TEST_F(TasmeeModelDownloadTest, EnsureStartedRunsOnceAndRestartsAfterAFailure) {
    // Only the first file fails. Were the others missing too, their own failures could still be on
    // their way when the second press joins those running tasks, and would end it as well.
    TasmeeModelDownload& notifier = container->read(tasmeeModelDownloadProvider);
    EXPECT_FALSE(notifier.state());
    mirror.serve(model);
    mirror.primary.failNext(model.pathOf(0), 404, -1);
    notifier.ensureStarted(model.manifest);
    // The state is set within the call, so a row can show the start at once, before a byte has
    // arrived.
    EXPECT_EQ(notifier.state(), (TasmeeModelDownloadState{0.0, false}));
    const GeneratedModel other = GeneratedModel::make(recitationModelId, "3.0", {10});
    notifier.ensureStarted(other.manifest);  // a download runs: nothing happens
    ASSERT_TRUE(changesUntil(notifier, [](const TasmeeModelDownloadState& s) { return s.failed; }));
    EXPECT_EQ(notifier.state()->failure, DownloadFailureKind::notFound);  // what the row will say
    EXPECT_EQ(mirror.primary.requestCount(other.pathOf(0)), 0);

    mirror.primary.clearMisbehaviour(model.pathOf(0));
    QList<TasmeeModelDownloadState> states;
    // Connected only after the failure, so the list holds nothing but the second run. Its first
    // entry shows that a new press clears the old failure before progress comes in.
    QObject::connect(&notifier, &TasmeeModelDownload::changed, [&] { states.append(*notifier.state()); });
    notifier.ensureStarted(model.manifest);
    ASSERT_TRUE(changesUntil(notifier, [](const TasmeeModelDownloadState& s) { return s.fraction == 1.0; }));
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.first(), (TasmeeModelDownloadState{0.0, false}));
    for (const TasmeeModelDownloadState& s : states) EXPECT_FALSE(s.failed);
}

// Pressing download without a network: the manifest cannot be fetched, and the press ends as a
// failed download that says why (the loopback guard refuses the maker's host like a network
// that is gone), so the row can show it. A second press tries again.
TEST_F(TasmeeModelDownloadTest, APressWithoutANetworkEndsAsAFailureThatSaysWhy) {
    TasmeeModelDownload& notifier = container->read(tasmeeModelDownloadProvider);
    notifier.fetchAndStart();
    ASSERT_TRUE(spinUntil([&] { return notifier.state() && notifier.state()->failed; }));
    EXPECT_EQ(notifier.state()->failure, DownloadFailureKind::connection);
    int changes = 0;
    // The state is still failed from the first press, so waiting for a failure again would succeed
    // at once. A counted change proves that the second press did something.
    QObject::connect(&notifier, &TasmeeModelDownload::changed, [&] { ++changes; });
    notifier.fetchAndStart();
    ASSERT_TRUE(spinUntil([&] { return changes > 0; }));
    EXPECT_EQ(notifier.state()->failure, DownloadFailureKind::connection);
}

TEST_F(TasmeeModelDownloadTest, ModelInformationFollowsACommit) {
    // Listened to, so the provider lives and is rebuilt when the installs counter moves.
    auto subscription = container->listen(tasmeeModelInfoProvider, handler.get(), [] {});
    // Before any install the information is no model and a size of 0, not an error.
    EXPECT_EQ(awaitFuture(container->read(tasmeeModelInfoProvider)), (TasmeeModelInfo{std::nullopt, 0}));

    mirror.serve(model);
    const InstalledModel installed =
        awaitFuture(container->read(tasmeeBackendProvider).download(model.manifest, {}, {}));
    const TasmeeModelInfo info = awaitFuture(container->read(tasmeeModelInfoProvider));
    EXPECT_EQ(info.first, installed);
    EXPECT_EQ(info.second, awaitFuture(store().sizeOnDisk()));
    // The size on disk is larger than the three files' 13300 bytes because a committed model keeps
    // more than its downloaded files.
    EXPECT_GT(info.second, 13300);
}

TEST_F(TasmeeModelDownloadTest, InstalledManifestFollowsACommit) {
    // The subscription keeps the provider alive across the download, so the last read shows that a
    // commit refreshes a value already computed.
    auto subscription = container->listen(installedRecitationModelProvider, handler.get(), [] {});
    EXPECT_EQ(awaitFuture(container->read(installedRecitationModelProvider)), std::nullopt);

    mirror.serve(model);
    (void)awaitFuture(container->read(tasmeeBackendProvider).download(model.manifest, {}, {}));
    EXPECT_EQ(awaitFuture(container->read(installedRecitationModelProvider)), model.manifest);
}

}  // namespace
}  // namespace norvex
