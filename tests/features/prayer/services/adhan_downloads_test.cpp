/*
 * Checks the adhan download service from the text of its digest list to the installed files.
 * Digest lines and states are tested as plain functions; most of the rest runs the real downloader
 * against a local HTTP mirror. A file goes from the mirror to a .part in adhan-downloads, is
 * checked against its listed digest and ends in the adhan folder. AdhanRun stands for one run of
 * the program, and only the support folder lasts from one run to the next, which is how a restart
 * is played.
 */
#include "features/prayer/services/adhan_downloads.h"

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/json/json.h"
#include "core/net/qt_http_client.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/prayer/data/adhan_catalog_mirror.h"
#include "features/prayer/services/adhan_fixture.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::spinUntil;

// Two different strings of 64 hex digits. The parser checks only the form of a digest, so they
// need not belong to any file.
const QString kDigestA = u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"_s;
const QString kDigestB = u"fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210"_s;

TEST(AdhanDownloadsDigestListTest, LinesAreTrimmedMatchedAndTheLaterOfTwoWins) {
    struct Case {
        QString text;
        QHash<QString, QString> expected;
    };
    // In the third case the first digest is one digit short, the second runs straight into a "g",
    // the third has no path after it and the last line is a comment, so none of them counts.
    const Case cases[] = {
        // An upper-case digest and a "*" before the path; kept in lower case.
        {kDigestA.toUpper() + u" *first_voice/full.m4a"_s, {{u"first_voice/full.m4a"_s, kDigestA}}},
        // Leading spaces and a trailing carriage return.
        {u"   "_s + kDigestA + u"  extras/dua_tone.m4a\r"_s, {{u"extras/dua_tone.m4a"_s, kDigestA}}},
        // Lines of another form are skipped.
        {kDigestA.left(63) + u" short/x.m4a\n"_s + kDigestA + u"g a/b\n"_s + kDigestA + u"\n"_s + u"# a comment"_s, {}},
        // The same path twice: the later line wins.
        {kDigestA + u" a/b.m4a\n"_s + kDigestB + u" a/b.m4a\n"_s, {{u"a/b.m4a"_s, kDigestB}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseAdhanDigestList(c.text), c.expected) << c.text.toStdString();
}

TaskRecord recordOf(TaskStatus status, double progress) {
    TaskRecord record;
    record.status = status;
    record.progress = progress;
    return record;
}

TEST(AdhanDownloadsStateTest, ThePhaseAndShareComeFromTheRecordsAndTheMarks) {
    struct Case {
        const char* name;
        QList<TaskRecord> records;
        std::optional<qint64> installed;
        bool failed;
        AdhanState expected;
    };
    // Every case is for a pack of three files, and beside a record a file without one counts as
    // done. The first gives (2 + 0.5) / 3, about 0.83; the second has records at 0.2 and 0.4, so
    // (1 + 0.6) / 3, about 0.53. The clamped one counts its 7 as 1 and gives 3 / 3. With no
    // records at all the share is 0. The installed case also carries the failed mark and shows
    // that being installed wins.
    const Case cases[] = {
        {"one of three at a half, two without records",
         {recordOf(TaskStatus::running, 0.5)},
         std::nullopt,
         false,
         {AdhanPhase::downloading, (3 - 1 + 0.5) / 3, 0}},
        {"a paused record",
         {recordOf(TaskStatus::paused, 0.2), recordOf(TaskStatus::running, 0.4)},
         std::nullopt,
         false,
         {AdhanPhase::paused, (3 - 2 + 0.6) / 3, 0}},
        {"a failed record wins over a paused one",
         {recordOf(TaskStatus::paused, 0), recordOf(TaskStatus::notFound, 0)},
         std::nullopt,
         false,
         {AdhanPhase::failed, 1.0 / 3, 0}},
        {"progress beyond one is clamped",
         {recordOf(TaskStatus::running, 7)},
         std::nullopt,
         false,
         {AdhanPhase::downloading, 1, 0}},
        {"installed", {}, 1234, true, {AdhanPhase::installed, 0, 1234}},
        {"the failed mark without records", {}, std::nullopt, true, {AdhanPhase::failed, 0, 0}},
        {"nothing", {}, std::nullopt, false, {AdhanPhase::idle, 0, 0}},
    };
    for (const Case& c : cases) {
        const AdhanState state = AdhanDownloads::deriveState(3, c.records, c.installed, c.failed);
        EXPECT_EQ(state.phase, c.expected.phase) << c.name;
        EXPECT_DOUBLE_EQ(state.progress, c.expected.progress) << c.name;
        EXPECT_EQ(state.installedBytes, c.expected.installedBytes) << c.name;
    }
}

// One run of the program over the support folder: the downloader, its groups and the service.
struct AdhanRun {
    // The short retry delay keeps failing downloads from slowing the tests. The task file lies in
    // the support folder, so the next run over that folder finds the tasks this one left.
    explicit AdhanRun(const QString& support, int progressMs = 250)
        : downloader(std::make_shared<FileDownloader>(
              client, support, support + u"/download_tasks.json"_s, SystemClock::instance(),
              DownloaderOptions{.retryDelayMs = 10, .progressIntervalMs = progressMs})),
          downloads(downloader),
          adhan(downloads, AdhanDownloads::Services{.supportDir = support}) {}
    // Cuts the signals first, so a test's lambda is not called, with its locals perhaps gone,
    // while the members are taken down.
    ~AdhanRun() { adhan.disconnect(); }

    // Members are built in this order and each is handed to the one after it, so the service goes
    // first and the HTTP client last when a run ends.
    QtHttpClient client;
    std::shared_ptr<FileDownloader> downloader;
    BackgroundDownloads downloads;
    AdhanDownloads adhan;
};

class AdhanDownloadsTest : public ::testing::Test {
protected:
    QString support() const { return dir.path(); }
    QString installed(const QString& path) const { return dir.filePath(u"adhan/"_s + path); }
    // The new run is built before the assignment frees the old one. A test that restarts must
    // therefore reset `run` itself first, or two downloaders would work on the same folder. The
    // reference is good until the run is reset or replaced.
    AdhanRun& start() {
        run = std::make_unique<AdhanRun>(support());
        awaitFuture(run->downloads.start());
        return *run;
    }
    bool waitFor(const QString& pack, AdhanPhase phase) {
        return spinUntil([&] { return run->adhan.stateOf(pack).phase == phase; });
    }
    // Adds up the sizes of the mirror's files. The folder is asked for by name because it can
    // differ from the pack's id: the file of "salawat" lies in "extras".
    qint64 sizeOf(const QString& pack) const {
        qint64 sum = 0;
        for (const QString& file : AdhanCatalog::current().filesOf(pack))
            sum += mirror.files.value(AdhanCatalog::current().folderOf(pack) + u'/' + file).size();
        return sum;
    }

    QTemporaryDir dir;
    testing::AdhanMirror mirror;
    std::unique_ptr<AdhanRun> run;
};

TEST_F(AdhanDownloadsTest, AMuezzinResumesAfterARestartVerifiesAndInstallsOnce) {
    const QString full = mirror.path(u"first_voice/full.m4a"_s);
    // The server stops sending after 40000 bytes, which leaves a part of known size to resume
    // from.
    mirror.server.setStallAfter(full, 40000);
    AdhanRun& first = start();
    int changes = 0;
    QObject::connect(&first.adhan, &AdhanDownloads::changed, [&] { ++changes; });
    // True means that the files were queued, not that they arrived: full.m4a is still stalled and
    // the phase is downloading.
    EXPECT_TRUE(awaitFuture(first.adhan.download(u"first_voice"_s, u"First Voice"_s)));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(first.adhan.stateOf(u"first_voice"_s).phase, AdhanPhase::downloading);
    const QString part = dir.filePath(u"adhan-downloads/first_voice-full.m4a.part"_s);
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(part).size() == 40000; }));
    const TaskRecord record = first.downloads.records().value(u"adhan-first_voice-full.m4a"_s);
    EXPECT_EQ(record.task.group, u"adhan-download"_s);
    EXPECT_EQ(record.task.displayName, u"First Voice"_s);
    // Pack, file and digest travel with the task, so that the next run can verify and install a
    // file it did not queue.
    EXPECT_EQ(record.task.metaData, u"{\"s\":\"first_voice\",\"f\":\"full.m4a\",\"h\":\""_s +
                                        testing::sha256Of(mirror.files.value(u"first_voice/full.m4a"_s)) + u"\"}"_s);

    // The program stops mid-file and starts again.
    run.reset();
    // Undone before the restart, or the resumed request could stall as well.
    mirror.server.clearMisbehaviour(full);
    mirror.server.releaseStalls();
    AdhanRun& second = start();
    ASSERT_TRUE(waitFor(u"first_voice"_s, AdhanPhase::installed));
    // Bytes 0 to 39999 are in the part already, so the second run asks from 40000 on.
    EXPECT_EQ(mirror.server.lastRequest(full).header("Range"), "bytes=40000-");
    EXPECT_EQ(second.adhan.stateOf(u"first_voice"_s).installedBytes, sizeOf(u"first_voice"_s));
    for (const QString& file : {u"full.m4a"_s, u"short.m4a"_s, u"photo.jpg"_s})
        EXPECT_EQ(testing::readFileBytes(installed(u"first_voice/"_s + file)),
                  mirror.files.value(u"first_voice/"_s + file));
    EXPECT_TRUE(QDir(dir.filePath(u"adhan-downloads"_s)).isEmpty());
    // The finished task's record goes from the downloader's list just after the install, on its
    // own turn of the event loop.
    EXPECT_TRUE(spinUntil([&] { return second.adhan.tasksOf(u"first_voice"_s).isEmpty(); }, 5000));
    // An installed pack gives its own portrait, not a copy from the preview folder.
    EXPECT_EQ(second.adhan.photoFor(u"first_voice"_s).result(), installed(u"first_voice/photo.jpg"_s));
}

TEST_F(AdhanDownloadsTest, TheCompletionAndTheStartUpHandOverMeetingInstallOnce) {
    AdhanRun& r = start();
    const QString name = u"first_voice-short.m4a"_s;
    const QByteArray bytes = mirror.files.value(u"first_voice/short.m4a"_s);
    testing::writeFileBytes(dir.filePath(u"adhan-downloads/"_s + name), bytes);
    const DownloadTask task =
        AdhanDownloads::taskFor(u"first_voice"_s, u"short.m4a"_s, testing::sha256Of(bytes), {}, false);
    // Both are started before either is awaited, as when a task completes just while start-up
    // looks for finished files.
    QFuture<void> one = r.adhan.install(task);
    QFuture<void> two = r.adhan.onTaskComplete(task);
    awaitFuture(one);
    awaitFuture(two);
    EXPECT_EQ(testing::readFileBytes(installed(u"first_voice/short.m4a"_s)), bytes);
    // The second call would have found no source and marked the pack failed.
    EXPECT_EQ(r.adhan.stateOf(u"first_voice"_s).phase, AdhanPhase::idle);
}

TEST_F(AdhanDownloadsTest, AHostileRecordIsIgnoredAndNoPathIsBuiltFromIt) {
    AdhanRun& r = start();
    const QByteArray bytes = mirror.files.value(u"first_voice/full.m4a"_s);
    // The digest is the right one in the cases with a wrong pack or file, so a refusal there
    // cannot be put down to a mismatch.
    const QString digest = testing::sha256Of(bytes);
    struct Case {
        const char* name;
        QString meta;
    };
    const Case cases[] = {
        {"a pack that climbs out", u"{\"s\":\"../x\",\"f\":\"full.m4a\",\"h\":\""_s + digest + u"\"}"_s},
        {"a file the pack does not have", u"{\"s\":\"first_voice\",\"f\":\"../../x\",\"h\":\""_s + digest + u"\"}"_s},
        {"a digest that is not one", u"{\"s\":\"first_voice\",\"f\":\"full.m4a\",\"h\":\"../x\"}"_s},
        {"a pack the catalogue does not name", u"{\"s\":\"nobody\",\"f\":\"full.m4a\",\"h\":\""_s + digest + u"\"}"_s},
        {"not an object", u"[1]"_s},
    };
    for (const Case& c : cases) {
        DownloadTask task = AdhanDownloads::taskFor(u"first_voice"_s, u"full.m4a"_s, digest, {}, false);
        task.metaData = c.meta;
        task.filename = u"../x"_s;
        // A good finished file waits in each round, so a record that was accepted would move it
        // and fail the test.
        testing::writeFileBytes(dir.filePath(u"adhan-downloads/first_voice-full.m4a"_s), bytes);
        EXPECT_FALSE(AdhanDownloads::metaOf(task)) << c.name;
        awaitFuture(r.adhan.install(task));
        awaitFuture(r.adhan.onUpdate(TaskUpdate::ofStatus(task, TaskStatus::complete)));
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"adhan-downloads/first_voice-full.m4a"_s))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(installed(u"first_voice/full.m4a"_s))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"x"_s))) << c.name;
        EXPECT_EQ(r.adhan.stateOf(u"first_voice"_s).phase, AdhanPhase::idle) << c.name;
    }
}

TEST_F(AdhanDownloadsTest, AFileThatDoesNotVerifyLeavesNothingAndDownloadingAgainClearsTheMark) {
    // The list still carries the digest of the true bytes, so this file downloads well and fails
    // only the check.
    mirror.server.setFile(mirror.path(u"extras/dua_tone.m4a"_s), "not the listed bytes");
    AdhanRun& r = start();
    EXPECT_TRUE(awaitFuture(r.adhan.download(u"extras"_s)));
    ASSERT_TRUE(waitFor(u"extras"_s, AdhanPhase::failed));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"adhan-downloads/extras-dua_tone.m4a"_s)));
    EXPECT_FALSE(QFileInfo::exists(installed(u"extras/dua_tone.m4a"_s)));
    // No record is left, so the failed phase comes from the service's own mark.
    EXPECT_TRUE(r.adhan.tasksOf(u"extras"_s).isEmpty());

    mirror.publish();
    QFuture<bool> again = r.adhan.download(u"extras"_s);
    // Looked at before the future is awaited: the mark has to be gone as soon as download()
    // returns.
    EXPECT_NE(r.adhan.stateOf(u"extras"_s).phase, AdhanPhase::failed);
    EXPECT_TRUE(awaitFuture(again));
    ASSERT_TRUE(waitFor(u"extras"_s, AdhanPhase::installed));
}

TEST_F(AdhanDownloadsTest, AFailedListFetchIsFetchedAgainAndAGoodOneOnlyOnce) {
    const QString list = mirror.path(u"SHA256SUMS"_s);
    mirror.server.failNext(list, 503);
    AdhanRun& r = start();
    EXPECT_FALSE(awaitFuture(r.adhan.download(u"salawat"_s)));
    EXPECT_EQ(r.adhan.stateOf(u"salawat"_s).phase, AdhanPhase::failed);
    EXPECT_TRUE(awaitFuture(r.adhan.download(u"salawat"_s)));
    ASSERT_TRUE(waitFor(u"salawat"_s, AdhanPhase::installed));
    EXPECT_TRUE(awaitFuture(r.adhan.download(u"salawat"_s)));
    // One request failed with 503 and one succeeded; the third call adds none.
    EXPECT_EQ(mirror.server.requestCount(list), 2);
    // An id the catalogue does not name asks nothing.
    EXPECT_FALSE(awaitFuture(r.adhan.download(u"../x"_s)));
    EXPECT_EQ(mirror.server.requestCount(list), 2);
}

TEST_F(AdhanDownloadsTest, AResumablePausedTaskIsResumedNotQueuedAgain) {
    const QString full = mirror.path(u"second_voice/full.m4a"_s);
    // Small chunks with a wait between them leave time to pause in mid-file.
    mirror.server.setChunking(1000, 20);
    AdhanRun& r = start();
    EXPECT_TRUE(awaitFuture(r.adhan.download(u"second_voice"_s)));
    const QString part = dir.filePath(u"adhan-downloads/second_voice-full.m4a.part"_s);
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(part).size() > 0; }));
    awaitFuture(r.adhan.pause(u"second_voice"_s));
    ASSERT_TRUE(waitFor(u"second_voice"_s, AdhanPhase::paused));
    const int before = mirror.server.requestCount(full);
    const TaskRecord paused = r.downloads.records().value(u"adhan-second_voice-full.m4a"_s);
    ASSERT_EQ(paused.status, TaskStatus::paused);
    EXPECT_TRUE(awaitFuture(r.adhan.download(u"second_voice"_s)));
    mirror.server.setChunking(64 * 1024, 0);
    ASSERT_TRUE(waitFor(u"second_voice"_s, AdhanPhase::installed));
    // Resumed from its part: one request more, asking for the rest.
    EXPECT_EQ(mirror.server.requestCount(full), before + 1);
    EXPECT_TRUE(mirror.server.lastRequest(full).hasHeader("Range"));
}

TEST_F(AdhanDownloadsTest, DeletingTouchesOnlyThePacksFilesAndTheFolderGoesWhenEmpty) {
    // Both packs keep their file in the folder "extras". The files are written before the run
    // starts, so the service has to find them on disk.
    for (const QString& file : {u"extras/salawat_tone.m4a"_s, u"extras/dua_tone.m4a"_s})
        testing::writeFileBytes(installed(file), mirror.files.value(file));
    AdhanRun& r = start();
    EXPECT_TRUE(r.adhan.isInstalled(u"salawat"_s));
    EXPECT_TRUE(r.adhan.isInstalled(u"extras"_s));

    awaitFuture(r.adhan.remove(u"salawat"_s));
    EXPECT_FALSE(r.adhan.isInstalled(u"salawat"_s));
    EXPECT_TRUE(r.adhan.isInstalled(u"extras"_s));
    EXPECT_TRUE(QFileInfo::exists(installed(u"extras/dua_tone.m4a"_s)));

    // A link under a listed name goes as a link; what it points at stays.
    const QString outside = dir.filePath(u"keep.m4a"_s);
    testing::writeFileBytes(outside, "kept");
    ASSERT_TRUE(QFile::remove(installed(u"extras/dua_tone.m4a"_s)));
    ASSERT_TRUE(QFile::link(outside, installed(u"extras/dua_tone.m4a"_s)));
    awaitFuture(r.adhan.remove(u"extras"_s));
    // With its last entry gone the folder goes too; after the first removal it stayed, since the
    // other pack's file was in it.
    EXPECT_FALSE(QFileInfo::exists(installed(u"extras"_s)));
    EXPECT_EQ(testing::readFileBytes(outside), "kept");
    EXPECT_EQ(r.adhan.stateOf(u"extras"_s).phase, AdhanPhase::idle);
}

TEST_F(AdhanDownloadsTest, APreviewPortraitIsFetchedOnceAndAnImpostorIsRefused) {
    AdhanRun& r = start();
    const std::optional<QString> photo = awaitFuture(r.adhan.photoFor(u"second_voice"_s));
    ASSERT_TRUE(photo);
    EXPECT_EQ(*photo, dir.filePath(u"adhan-photos/second_voice.jpg"_s));
    EXPECT_EQ(testing::readFileBytes(*photo), mirror.files.value(u"second_voice/photo.jpg"_s));
    EXPECT_EQ(awaitFuture(r.adhan.photoFor(u"second_voice"_s)), photo);
    EXPECT_EQ(mirror.server.requestCount(mirror.path(u"second_voice/photo.jpg"_s)), 1);

    // Not an image, or not the listed bytes once the list is known: none, and asked again next time.
    mirror.server.setFile(mirror.path(u"first_voice/photo.jpg"_s), "<html>not a picture</html>");
    EXPECT_EQ(awaitFuture(r.adhan.photoFor(u"first_voice"_s)), std::nullopt);
    (void)awaitFuture(r.adhan.manifest());
    // Now the bytes are a real JPEG, so only the digest from the list can turn them down.
    mirror.server.setFile(mirror.path(u"first_voice/photo.jpg"_s), testing::jpegPortrait(Qt::red));
    EXPECT_EQ(awaitFuture(r.adhan.photoFor(u"first_voice"_s)), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"adhan-photos/first_voice.jpg"_s)));
    // One request for each call, so a refusal is not remembered.
    EXPECT_EQ(mirror.server.requestCount(mirror.path(u"first_voice/photo.jpg"_s)), 2);
}

TEST_F(AdhanDownloadsTest, TheServiceOfTheRunTakesItsNotificationTitleFromTheSettingsLanguage) {
    for (const auto& [language, title] :
         {std::pair{u"en"_s, u"Adhan library"_s}, std::pair{u"ar"_s, u"مكتبة الأذان"_s}}) {
        // A new store and container for each language, so neither round sees the other's setting.
        auto prefs = std::make_shared<PreferenceStore>();
        prefs->setString(u"settings.language"_s, language);
        QtHttpClient client;
        auto downloader = std::make_shared<FileDownloader>(client, support(), support() + u"/tasks.json"_s);
        ProviderContainer container({overrideValue(sharedPreferencesProvider, prefs),
                                     overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
                                     overrideValue(packRootProvider, support()),
                                     overrideValue(fileDownloaderProvider, downloader)});
        const std::optional<GroupNotifications> texts = container.read(adhanDownloadsProvider).notifications();
        ASSERT_TRUE(texts);
        EXPECT_EQ(texts->running->title, title) << language.toStdString();
        EXPECT_EQ(texts->complete->body, u"{displayName}"_s);
        EXPECT_EQ(texts->groupNotificationId, u"adhan-download"_s);
    }
}

TEST(AdhanDownloadsFetchTest, AnOversizedBodyAndAStatusOtherThan200Fail) {
    testing::HttpTestServer server;
    server.setFile(u"/big"_s, QByteArray(5000, 'x'));
    // 5000 bytes against a limit of 4096 fail; against a limit of exactly 5000 they pass.
    EXPECT_THROW(awaitFuture(fetchAdhanBytes(server.url(u"/big"_s), 4096)), NorvexError);
    EXPECT_EQ(awaitFuture(fetchAdhanBytes(server.url(u"/big"_s), 5000)).size(), 5000);
    server.failNext(u"/big"_s, 404);
    try {
        awaitFuture(fetchAdhanBytes(server.url(u"/big"_s), 5000));
        ADD_FAILURE() << "a 404 was taken";
    } catch (const AdhanHttpError& e) {
        EXPECT_EQ(e.message(), u"404"_s);
        EXPECT_EQ(e.url(), server.url(u"/big"_s));
    }
    // A trickle is cut at the deadline, though bytes keep coming.
    server.setFile(u"/slow"_s, QByteArray(300, 'x'));
    // 300 bytes in chunks of 10 with 50 ms between them take about 1.5 seconds, far past the
    // deadline of 300 ms. The size limit of 5000 is never reached, so only the deadline can end
    // it.
    server.setChunking(10, 50);
    EXPECT_THROW(awaitFuture(fetchAdhanBytes(server.url(u"/slow"_s), 5000, 300)), NorvexError);
}

}  // namespace
}  // namespace norvex
