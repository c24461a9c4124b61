/*
 * Runs pack downloads from end to end against a local HTTP server: the downloader fetches an
 * archive, BackgroundPacks checks and installs it, and the providers tell which edition the reader
 * uses. The mirror sends pack addresses to that server and supplies the expected digests, while
 * progress signals are collected in events, which phasesOf and lastOf read back. packs() connects
 * that recording, so it has to run before the work under test. restart builds a new container and
 * downloader over the same folders. Some tests skip the network and call onUpdate, onTaskComplete
 * or the progress signal directly.
 */
#include "features/mushaf/packs/background_packs.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "features/mushaf/packs/pack_archives.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::HttpTestServer;
using testing::spinUntil;

// The archive goes through a real file because writeZip takes a path. The bytes are read before
// the temporary folder is destroyed on return, so the result depends on no file.
QByteArray zipBytes(const QList<testing::ZipEntry>& entries) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pack.zip"));
    testing::writeZip(path, entries);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const QString kWarshPath = QStringLiteral("/mirror/packs/pages-warsh-v1.zip");

class BackgroundPacksTest : public testing::PackRootFixture {
protected:
    // The archive and its digest are in place before the base set-up, which calls overrides() and
    // builds the container, so tests can use the downloader and the container straight away.
    void SetUp() override {
        server.setChunking(16 * 1024, 0);
        // Forty small drawings are enough for an install to succeed, since the manifest lists just
        // these pages and the mirror is given the digest of this very archive.
        warshArchive = zipBytes(testing::vectorPack(40).withManifest());
        server.setFile(kWarshPath, warshArchive);
        useMirror({{QStringLiteral("pages-warsh-v1"), testing::sha256Hex(warshArchive)}});
        PackRootFixture::SetUp();
    }
    void TearDown() override {
        // The container was built over the downloader, so it goes before the fixture lets go of
        // its own pointer.
        container.reset();
        downloader.reset();
    }

    // Replaces the whole mirror, digests included: after a call that names another pack alone, the
    // Warsh digest from SetUp is gone. The previous scope is closed before the next one opens, so
    // the two never overlap. A test that serves a different archive has to pass its digest here,
    // or the pack is refused as damaged.
    void useMirror(QHash<QString, QString> digests) {
        mirror.reset();
        // Both origins are the same server under different paths, so requestCount can follow a
        // download from its first address under /mirror to a fallback under /outside.
        mirror.emplace(PackMirror{.origin = server.origin(),
                                  .releasesBase = server.origin() + QStringLiteral("/releases"),
                                  .imageSourceOrigin = server.origin() + QStringLiteral("/outside"),
                                  .sha256ById = std::move(digests)});
    }

    // Makes a new downloader at each call, so SetUp and restart get one each, while the client and
    // the notifier are shared between them. The container is given the same downloader that the
    // tests inspect.
    std::vector<ProviderOverride> overrides() override {
        downloader = makeDownloader(client, notifier);
        std::vector<ProviderOverride> all = PackRootFixture::overrides();
        all.push_back(overrideValue(fileDownloaderProvider, downloader));
        return all;
    }

    // A new run of the program over the same folders.
    void restart() {
        // The old container and downloader are dropped before new ones open the same folders.
        // Clearing the events makes later assertions see the new run alone; the server and the
        // mirror stay as they were.
        container.reset();
        downloader.reset();
        events.clear();
        container = std::make_unique<ProviderContainer>(overrides());
    }

    BackgroundDownloads& downloads() { return container->read(backgroundDownloadsProvider); }
    BackgroundPacks& packs() {
        BackgroundPacks& packs = *container->read(backgroundPacksProvider);
        // A connection tests false once its sender is destroyed, so the first call after a restart
        // connects to the new BackgroundPacks. Further calls in the same run do not connect again,
        // which would record each event twice.
        if (!recording) {
            recording =
                QObject::connect(&packs, &BackgroundPacks::progress, [this](const QString& id, const PackProgress& p) {
                    events.append({id, p});
                });
        }
        return packs;
    }
    // packs() comes first so that the recording is connected before start() can publish anything,
    // for example about a pack left over from the last run.
    void startDownloads() {
        packs();
        awaitFuture(downloads().start());
    }
    // Repeats in a row count once, since a download reports progress many times: downloading,
    // downloading, verifying, installed gives three phases. A phase that comes back after another
    // one is listed again, so a second run would show.
    QList<PackPhase> phasesOf(const QString& id) const {
        QList<PackPhase> phases;
        for (const auto& [packId, progress] : events)
            if (packId == id && (phases.isEmpty() || phases.last() != progress.phase)) phases.append(progress.phase);
        return phases;
    }
    // Searches from the newest event to the oldest and gives nothing when the pack had none, so
    // callers that dereference the result rely on an event having been recorded.
    std::optional<PackProgress> lastOf(const QString& id) const {
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if (it->first == id) return it->second;
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so the server, the client and the notifier outlive
    // the downloader that works with them.
    HttpTestServer server;
    QtHttpClient client;
    testing::RecordingNotifier notifier;
    std::shared_ptr<FileDownloader> downloader;
    std::optional<ScopedPackMirror> mirror;
    QByteArray warshArchive;
    QList<QPair<QString, PackProgress>> events;
    QMetaObject::Connection recording;
};

// Choice and use differ until the install ends: Warsh is chosen at once, but the reader stays on
// madina1441 until the pack is installed.
TEST_F(BackgroundPacksTest, PackDownloadsVerifiesInstallsAndShowsAsInstalled) {
    chooseEdition(MushafEdition::warsh);
    startDownloads();
    EditionDownloadState& controller = container->read(pageDownloadProvider);
    EXPECT_EQ(controller.state(), PackProgress::idle());
    EXPECT_EQ(container->read(editionProvider), MushafEdition::madina1441);

    awaitFuture(controller.start());
    EXPECT_EQ(controller.state().phase, PackPhase::downloading);
    // The future of start() ends with the download under way, not with the install, so the outcome
    // has to be waited for.
    ASSERT_TRUE(spinUntil([&] { return container->read(pageDownloadProvider).state().phase == PackPhase::installed; }));

    EXPECT_EQ(phasesOf(QStringLiteral("pages-warsh-v1")),
              (QList<PackPhase>{PackPhase::downloading, PackPhase::verifying, PackPhase::installed}));
    EXPECT_EQ(lastOf(QStringLiteral("pages-warsh-v1"))->phase, PackPhase::installed);
    // The installed event bumped the counter: the reader now uses the edition.
    EXPECT_EQ(container->read(editionProvider), MushafEdition::warsh);
    // A finished install clears up after the download: its record and its zip are both gone, so a
    // later run finds no work left to do.
    EXPECT_FALSE(downloader->record(QStringLiteral("pages-warsh-v1")));
    EXPECT_FALSE(downloads().records().contains(QStringLiteral("pages-warsh-v1")));
    EXPECT_FALSE(
        QFileInfo::exists(QDir(root.path()).filePath(QStringLiteral("support/pack-downloads/pages-warsh-v1.zip"))));
    EXPECT_EQ(server.requestCount(kWarshPath), 1);

    // Starting an installed pack publishes installed and asks nothing of the server.
    events.clear();
    awaitFuture(packs().start(PagePackSpec::warsh(), QStringLiteral("Warsh")));
    EXPECT_EQ(phasesOf(QStringLiteral("pages-warsh-v1")), QList<PackPhase>{PackPhase::installed});
    EXPECT_EQ(server.requestCount(kWarshPath), 1);
}

TEST_F(BackgroundPacksTest, PausedDownloadResumesAfterARestartOfTheDownloader) {
    server.setChunking(4 * 1024, 5);
    // The server stops sending at half of the archive, so the pause meets a partly downloaded file
    // instead of racing with the end of a quick local transfer.
    server.setStallAfter(kWarshPath, warshArchive.size() / 2);
    startDownloads();
    std::shared_ptr<EditionDownload> warsh = container->read(editionDownloadProvider(MushafEdition::warsh));
    awaitFuture(warsh->start());
    ASSERT_TRUE(spinUntil([&] { return warsh->state().bytes > 0; }));
    awaitFuture(warsh->pause());
    ASSERT_TRUE(spinUntil([&] { return warsh->state().phase == PackPhase::idle; }));
    const qint64 reached = warsh->state().bytes;
    EXPECT_GT(reached, 0);
    // The total comes from the spec, not from the length of the served archive, which is much
    // smaller.
    EXPECT_EQ(warsh->state().total, PagePackSpec::warsh().size);
    // Lets go of the old container's object before restart() drops that container.
    warsh.reset();

    server.clearMisbehaviour(kWarshPath);
    server.releaseStalls();
    restart();
    startDownloads();
    std::shared_ptr<EditionDownload> again = container->read(editionDownloadProvider(MushafEdition::warsh));
    // The paused position is known before the new run sends a request: what was kept on disk gives
    // idle with the same byte count.
    EXPECT_EQ(again->state(), PackProgress::of(PackPhase::idle, reached, PagePackSpec::warsh().size));
    awaitFuture(again->start());
    ASSERT_TRUE(spinUntil([&] {
        return container->read(editionDownloadProvider(MushafEdition::warsh))->state().phase == PackPhase::installed;
    }));
    // A download from the beginning would reach installed too, so the phase alone proves no
    // resume. The Range header shows that the second run asked for a part of the file.
    EXPECT_TRUE(server.lastRequest(kWarshPath).header("Range").startsWith("bytes="));
    EXPECT_EQ(container->read(installedEditionsProvider),
              (QList<MushafEdition>{MushafEdition::madina1441, MushafEdition::warsh}));
}

TEST_F(BackgroundPacksTest, FailedAddressMovesToTheFallbackThenFailsWithTheReason) {
    const QString primary = QStringLiteral("/mirror/packs/pages-hafs-1405-lumora-1024.zip");
    const QString fallback = QStringLiteral("/outside/hafs/madani/zips/images_1024.zip");
    server.failNext(primary, 404, -1);
    server.failNext(fallback, 404, -1);
    startDownloads();
    std::shared_ptr<EditionDownload> classic = container->read(editionDownloadProvider(MushafEdition::madina1405));
    awaitFuture(classic->start());
    ASSERT_TRUE(spinUntil([&] { return classic->state().phase == PackPhase::failed; }));
    // One request each: a 404 moves on to the next address at once and is not repeated, although
    // the task allows three retries.
    EXPECT_EQ(server.requestCount(primary), 1);
    EXPECT_EQ(server.requestCount(fallback), 1);
    // The reason in words for a reader, in both languages: the server no longer has the file.
    EXPECT_EQ(classic->state().error, QStringLiteral("The file is not on the download server."));
    EXPECT_EQ(classic->state().errorArabic, QStringLiteral("الملف غير موجود على خادم التنزيل."));
    // Unlike a damaged pack, a download that failed on its addresses keeps its record. The
    // metaData is the index of the address in use, here 1 for the first fallback, and the url is
    // that address.
    const std::optional<TaskRecord> record = downloader->record(QStringLiteral("pages-hafs-1405-lumora-1024"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->task.metaData, QStringLiteral("1"));
    EXPECT_EQ(record->task.url, server.url(fallback));
}

TEST_F(BackgroundPacksTest, FallbackAddressServesThePack) {
    QList<testing::ZipEntry> pages;
    // The archive names its pages differently from the installed pack: page 604 is
    // width_1024/page604.png here and p604.png once installed.
    for (int page = 1; page <= 604; ++page) pages.append({testing::pageName(page, "width_1024/page", ".png"), "png"});
    pages.append({QStringLiteral("databases/ayahinfo_1024.db"), "db"});
    const QByteArray archive = zipBytes(pages);
    server.failNext(QStringLiteral("/mirror/packs/pages-hafs-1405-lumora-1024.zip"), 404, -1);
    server.setFile(QStringLiteral("/outside/hafs/madani/zips/images_1024.zip"), archive);
    // Digests are kept by pack id, not by address, so the file that comes from the fallback is
    // checked against this one.
    useMirror({{QStringLiteral("pages-hafs-1405-lumora-1024"), testing::sha256Hex(archive)}});
    startDownloads();
    std::shared_ptr<EditionDownload> classic = container->read(editionDownloadProvider(MushafEdition::madina1405));
    awaitFuture(classic->start());
    ASSERT_TRUE(spinUntil([&] {
        return container->read(editionDownloadProvider(MushafEdition::madina1405))->state().phase ==
               PackPhase::installed;
    }));
    EXPECT_TRUE(QFileInfo::exists(QDir(packsDir).filePath(QStringLiteral("pages-hafs-1405-lumora-1024/p604.png"))));
}

TEST_F(BackgroundPacksTest, DamagedOrHostilePackIsRefusedAndCanBeStartedAgain) {
    struct Row {
        const char* what;
        QByteArray archive;
        // Chooses whether the mirror announces the archive's own digest. The second row needs a
        // matching one, so that the pack gets as far as the check of its entry names.
        bool digestMatches;
        QString failure;
    };
    // The stray entry is listed in the manifest with its correct digest, so its path is the one
    // thing left to refuse it for.
    testing::VectorPack hostile = testing::vectorPack(2);
    hostile.addPage(QStringLiteral("../../escape.svg.xz"), "x");
    const Row rows[] = {
        {"digest differs", warshArchive, false, QStringLiteral("The download is damaged. Please try again.")},
        {"entry leaves the pack", zipBytes(hostile.withManifest()), true,
         QStringLiteral("Unsafe file name in the pack: ../../escape.svg.xz")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.setFile(kWarshPath, row.archive);
        useMirror({{QStringLiteral("pages-warsh-v1"),
                    row.digestMatches ? testing::sha256Hex(row.archive) : QString(64, u'0')}});
        // A new container and a request count set back to zero keep the rows apart, so a count of
        // 2 further down means two attempts in this row.
        restart();
        server.resetRequests();
        startDownloads();
        std::shared_ptr<EditionDownload> warsh = container->read(editionDownloadProvider(MushafEdition::warsh));
        awaitFuture(warsh->start());
        ASSERT_TRUE(spinUntil([&] { return warsh->state().phase == PackPhase::failed; }));
        EXPECT_EQ(warsh->state().error, row.failure);
        EXPECT_TRUE(warsh->state().errorArabic.has_value());
        EXPECT_FALSE(downloader->record(QStringLiteral("pages-warsh-v1")));
        // From a working folder such as packs/.pages-warsh-v1.installing, two steps up lead to the
        // temporary root and one step up to packs. Neither place may have received the file.
        EXPECT_FALSE(QFileInfo::exists(QDir(root.path()).filePath(QStringLiteral("escape.svg.xz"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(packsDir).filePath(QStringLiteral("escape.svg.xz"))));
        EXPECT_FALSE((PagePackInstaller{packsDir, PagePackSpec::warsh()}).isInstalled());

        // Forgotten, so a new start is a new download from the first address.
        awaitFuture(warsh->start());
        // The second request is awaited first, because a failed phase by itself could be left from
        // the attempt before.
        ASSERT_TRUE(spinUntil([&] { return server.requestCount(kWarshPath) == 2; }));
        ASSERT_TRUE(spinUntil([&] { return warsh->state().phase == PackPhase::failed; }));
    }
}

TEST_F(BackgroundPacksTest, CompleteButNotInstalledShowsInstallingAndIsInstalledAtStart) {
    // A previous run downloaded the file but ended before installing it.
    downloader->start();
    // The task goes to the downloader directly and downloads().start() is not called, so the file
    // arrives but is not installed. What remains is a complete record and a zip.
    ASSERT_TRUE(downloader->enqueue(
        packs().taskFor(PagePackSpec::warsh(), QStringLiteral("Madina Mushaf: Warsh from Nafi'"), 0)));
    ASSERT_TRUE(spinUntil([&] {
        const auto record = downloader->record(QStringLiteral("pages-warsh-v1"));
        return record && record->status == TaskStatus::complete;
    }));
    restart();
    chooseEdition(MushafEdition::warsh);
    packs();
    downloader->start();  // the store is read; the restore has not run yet
    EXPECT_EQ(container->read(pageDownloadProvider).state(), PackProgress::installing());
    // start() picks up what the last run left: it finds the complete record and the pack gets
    // installed without a new start by the reader.
    awaitFuture(downloads().start());
    ASSERT_TRUE(spinUntil([&] { return container->read(pageDownloadProvider).state() == PackProgress::installed(); }));
    EXPECT_EQ(container->read(editionProvider), MushafEdition::warsh);
}

TEST_F(BackgroundPacksTest, CompletedTaskWithoutItsFileIsForgottenAndReportedFailed) {
    startDownloads();
    const DownloadTask task = packs().taskFor(PagePackSpec::warsh(), QStringLiteral("Warsh"), 0);
    // Completion is announced by hand for a task that was never enqueued, so there is no file to
    // install.
    awaitFuture(packs().onTaskComplete(task));
    ASSERT_TRUE(lastOf(task.taskId));
    EXPECT_EQ(lastOf(task.taskId)->phase, PackPhase::failed);
    EXPECT_EQ(lastOf(task.taskId)->error, QStringLiteral("The downloaded file is missing. Please try again."));
    // The failure lives in the event alone: progressOf gives idle afterwards, so the pack can be
    // started again.
    EXPECT_EQ(packs().progressOf(PagePackSpec::warsh()), PackProgress::idle());
}

TEST_F(BackgroundPacksTest, SecondCompletionOfAPackBeingInstalledReturnsAtOnce) {
    startDownloads();
    const DownloadTask task = packs().taskFor(PagePackSpec::warsh(), QStringLiteral("Warsh"), 0);
    // The archive is put where the downloader would have left it, so onTaskComplete can run
    // without a download. Closing the file flushes its bytes before the install reads them.
    const QString file = downloader->filePath(task);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(warshArchive);
    out.close();
    QFuture<void> first = packs().onTaskComplete(task);
    QFuture<void> second = packs().onTaskComplete(task);
    // The second call gives a finished future without waiting for the first. The single verifying
    // and installed pair below shows that it did no work, as another install would have added
    // phases.
    EXPECT_TRUE(second.isFinished());
    awaitFuture(first);
    EXPECT_EQ(phasesOf(task.taskId), (QList<PackPhase>{PackPhase::verifying, PackPhase::installed}));
}

TEST_F(BackgroundPacksTest, ChosenEditionControllerFollowsItsPackAndBumpsForEveryInstall) {
    chooseEdition(MushafEdition::shubah);
    startDownloads();
    PageDownloadController& controller = container->read(pageDownloadProvider);
    EXPECT_EQ(controller.spec(), PagePackSpec::shubah());
    EXPECT_EQ(container->read(editionProvider), MushafEdition::madina1441);

    const qint64 before = container->read(packInstallsProvider).state();
    // The signal is emitted by hand, so its listeners are tested without a download. A book pack
    // counts as an install and raises the counter by one, but the controller of Shubah ignores its
    // progress.
    Q_EMIT packs().progress(QStringLiteral("book-itqan"), PackProgress::installed());
    EXPECT_EQ(container->read(packInstallsProvider).state(), before + 1);
    EXPECT_EQ(controller.state(), PackProgress::idle());

    Q_EMIT packs().progress(QStringLiteral("pages-shubah-v1"), PackProgress::downloading(10, 20));
    EXPECT_EQ(controller.state(), PackProgress::downloading(10, 20));
    // The downloads centre's notifier of another edition ignores it.
    EXPECT_EQ(container->read(editionDownloadProvider(MushafEdition::warsh))->state(), PackProgress::idle());
}

TEST_F(BackgroundPacksTest, UpdatesOfUnknownPacksAndOtherGroupsAreIgnored) {
    startDownloads();
    // Both ignored tasks start as a valid Warsh task with one field changed, so the id or the
    // group is the one reason for ignoring them.
    DownloadTask unknown = packs().taskFor(PagePackSpec::warsh(), QStringLiteral("x"), 0);
    unknown.taskId = QStringLiteral("pages-nobody-v1");
    awaitFuture(packs().onUpdate(TaskUpdate::ofProgress(unknown, 0.5, 100)));
    awaitFuture(packs().onUpdate(TaskUpdate::ofStatus(unknown, TaskStatus::failed)));
    DownloadTask otherGroup = packs().taskFor(PagePackSpec::warsh(), QStringLiteral("x"), 0);
    otherGroup.group = QStringLiteral("recitations");
    awaitFuture(packs().onUpdate(TaskUpdate::ofProgress(otherGroup, 0.5, 100)));
    EXPECT_TRUE(events.isEmpty());

    const DownloadTask warsh = packs().taskFor(PagePackSpec::warsh(), QStringLiteral("x"), 0);
    // A progress of -1 is no share of the file and publishes nothing; the failure is published by
    // the status update that follows.
    awaitFuture(packs().onUpdate(TaskUpdate::ofProgress(warsh, -1, 100)));
    EXPECT_TRUE(events.isEmpty());
    // A failure without details gets a general sentence, while one of the connection kind gets a
    // sentence about the network. A cancel is no failure: the pack returns to idle without an
    // error.
    awaitFuture(packs().onUpdate(TaskUpdate::ofStatus(warsh, TaskStatus::failed)));
    EXPECT_EQ(lastOf(warsh.taskId),
              PackProgress::failed(QStringLiteral("The download could not be completed. Please "
                                                  "try again."),
                                   QStringLiteral("تعذّر إكمال التنزيل. يُرجى المحاولة مرة أخرى.")));
    // Offline, the row names no host.
    awaitFuture(packs().onUpdate(TaskUpdate::ofStatus(
        warsh, TaskStatus::failed,
        DownloadFailure{QStringLiteral("Host mirror.norvex.app not found"), -1, DownloadFailureKind::connection})));
    EXPECT_EQ(lastOf(warsh.taskId)->error,
              QStringLiteral("No connection to the download server. Check the network and try again."));
    awaitFuture(packs().onUpdate(TaskUpdate::ofStatus(warsh, TaskStatus::canceled)));
    EXPECT_EQ(lastOf(warsh.taskId), PackProgress::idle());
}

TEST_F(BackgroundPacksTest, TaskOfAPackOnEachAddress) {
    const PagePackSpec classic = pagePackSpecOf(MushafEdition::madina1405);
    // The last argument picks the address: 0 is the spec's url and 1 is fallbackUrls[0]. It is
    // also kept as text in metaData, so a stored record tells which address it was using.
    const DownloadTask first = packs().taskFor(classic, QStringLiteral("Classic"), 0);
    EXPECT_EQ(first.taskId, classic.id);
    EXPECT_EQ(first.url, QUrl(classic.url));
    // Folder and file name give the place on disk, here
    // pack-downloads/pages-hafs-1405-lumora-1024.zip.
    EXPECT_EQ(first.filename, classic.id + QStringLiteral(".zip"));
    EXPECT_EQ(first.directory, QStringLiteral("pack-downloads"));
    EXPECT_EQ(first.group, QStringLiteral("packs"));
    EXPECT_EQ(first.updates, TaskUpdates::statusAndProgress);
    EXPECT_TRUE(first.allowPause);
    EXPECT_EQ(first.retries, 3);
    EXPECT_EQ(first.displayName, QStringLiteral("Classic"));
    EXPECT_EQ(first.metaData, QStringLiteral("0"));
    EXPECT_TRUE(first.userInitiated && first.largeFile);
    const DownloadTask second = packs().taskFor(classic, QStringLiteral("Classic"), 1);
    EXPECT_EQ(second.url, QUrl(classic.fallbackUrls[0]));
    EXPECT_EQ(second.metaData, QStringLiteral("1"));

    const std::optional<GroupNotifications> shown = packs().notifications();
    ASSERT_TRUE(shown);
    // The placeholder is still unfilled here: one text serves the whole group, and the name of a
    // pack is carried by its task's displayName.
    EXPECT_EQ(shown->running, (NotificationText{BackgroundPacks::texts.running, QStringLiteral("{displayName}")}));
    EXPECT_EQ(shown->groupNotificationId, QString());
    EXPECT_EQ(PackNotificationTexts::english().complete, QStringLiteral("Mushaf download complete"));
    EXPECT_EQ(PackNotificationTexts::arabic().paused, QStringLiteral("التحميل متوقف مؤقتا"));
}

}  // namespace
}  // namespace norvex
