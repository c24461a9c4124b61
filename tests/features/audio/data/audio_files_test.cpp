/*
 * Tests the store of recitation files: its layout on disk, the sharing of one download between
 * callers, moving on between addresses, and resuming from a .part file. Downloads run over real
 * HTTP against two local servers, source for the reciter's folder and mirror for the pack mirror,
 * except for short replies, which are canned. A download goes into the .part file next to its
 * target and appears under the final name when it is complete, so tests look at both names and at
 * the requests the servers received.
 */
#include "features/audio/data/audio_files.h"

#include "core/net/qt_http_client.h"
#include "features/audio/data/surah_fetch.h"
#include "fixtures/mushaf/loopback_mirror.h"
#include "support/await_future.h"
#include "support/canned_reply.h"
#include "support/http_test_server.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::CannedClient;
using testing::CannedReply;
using testing::HttpTestServer;
using testing::spinFor;
using testing::spinUntil;

// The failure message of a future, or "" when it succeeded.
QString failureOfAudioFiles(QFuture<void> future) {
    try {
        awaitFuture(future);
    } catch (const NorvexError& error) {
        return error.message();
    }
    return {};
}

class AudioFilesTest : public ::testing::Test {
protected:
    // scoped_ points the mirror addresses at the local server for the life of the fixture, so the
    // reciter's default addresses stay local. The members are initialised in declaration order:
    // mirror before scoped_, which needs its origin, and dir before files.
    AudioFilesTest() : scoped_(testing::mirrorAtOrigin(mirror.origin())), files(dir.path()) {
        reciter.id = 9;
        reciter.folderUrl = source.origin() + QStringLiteral("/r/{surah}.mp3");
        QObject::connect(&files, &AudioFiles::changed, [this] { ++signals; });
    }
    ~AudioFilesTest() override {
        source.releaseStalls();
        mirror.releaseStalls();
    }
    QString target(qint64 surah = 2) const { return files.fileFor(reciter.id, surah); }
    QString part(qint64 surah = 2) const { return target(surah) + QStringLiteral(".part"); }
    QList<QUrl> only(const QString& path) const { return {source.url(path)}; }

    HttpTestServer mirror;
    HttpTestServer source;
    ScopedPackMirror scoped_;
    QTemporaryDir dir;
    AudioFiles files;
    ReciterRow reciter;
    std::shared_ptr<HttpClient> client = std::make_shared<QtHttpClient>();
    int signals = 0;
    const QString path = QStringLiteral("/r/2.mp3");
    const QByteArray served = testing::patternBytes(6000);
};

TEST_F(AudioFilesTest, StoreLayoutAndDownloadedSurahs) {
    EXPECT_EQ(QDir::fromNativeSeparators(files.fileFor(7, 1)), dir.path() + "/audio/7/001.mp3");
    EXPECT_TRUE(files.downloadedSurahs(7).isEmpty());
    for (const char* name :
         {"001.mp3.part", "notes.mp3", "007.mp3", "114.mp3", "115.mp3", "000.mp3", "+5.mp3", "012.MP3", "013.txt"})
        testing::writeFileBytes(dir.filePath(QStringLiteral("audio/7/") + name), "x");
    // A three digit number from 001 to 114 with the exact extension is what counts: 000 and 115
    // are outside the surahs, +5 would pass a lenient number parser, and a .part is not a finished
    // file.
    EXPECT_EQ(files.downloadedSurahs(7), (QSet<qint64>{7, 114}));
    EXPECT_TRUE(files.exists(7, 7));
    EXPECT_FALSE(files.exists(7, 1));
}

TEST_F(AudioFilesTest, TwoCallersShareOneDownload) {
    source.setFile(path, served);
    // Holds the reply after 1000 of 6000 bytes, so the first download is still running when the
    // second caller arrives.
    source.setStallAfter(path, 1000);
    auto first = files.download(reciter, 2, client, only(path));
    // Joins the running download: its own address is never asked, as the single request below
    // proves.
    auto second = files.download(reciter, 2, client, only(QStringLiteral("/elsewhere.mp3")));
    EXPECT_TRUE(files.isDownloading(reciter.id, 2));
    // One change for the start, though two callers asked; the end makes it 2.
    EXPECT_EQ(files.changes(), 1);
    ASSERT_TRUE(spinUntil([&] { return source.requestCount(path) == 1; }));
    source.releaseStalls();
    awaitFuture(first);
    awaitFuture(second);
    EXPECT_EQ(source.totalRequestCount(), 1);
    EXPECT_EQ(files.changes(), 2);
    EXPECT_EQ(signals, 2);
    EXPECT_FALSE(files.isDownloading(reciter.id, 2));
    EXPECT_EQ(testing::readFileBytes(target()), served);
    EXPECT_FALSE(QFile::exists(part()));
}

TEST_F(AudioFilesTest, AnExistingFileSendsNothing) {
    testing::writeFileBytes(target(), "done");
    awaitFuture(files.download(reciter, 2, client, only(path)));
    EXPECT_EQ(source.totalRequestCount() + mirror.totalRequestCount(), 0);
    EXPECT_EQ(testing::readFileBytes(target()), "done");
}

TEST_F(AudioFilesTest, FailuresNameTheirCauseAndLoseNothing) {
    source.setFile(path, served);
    source.failNext(QStringLiteral("/gone.mp3"), 404, -1);
    source.failNext(QStringLiteral("/busy.mp3"), 503, -1);
    // The last address's status is reported.
    EXPECT_EQ(failureOfAudioFiles(
                  files.download(reciter, 2, client, QList<QUrl>{source.url("/busy.mp3"), source.url("/gone.mp3")})),
              "HTTP 404");
    EXPECT_FALSE(QFile::exists(target()));
    // An address that cannot be reached moves on to the next.
    awaitFuture(files.download(reciter, 2, client, QList<QUrl>{HttpTestServer::refusedUrl(path), source.url(path)}));
    EXPECT_EQ(testing::readFileBytes(target()), served);

    // No web source at all: nothing is sent.
    ReciterRow local = reciter;
    local.folderUrl = QStringLiteral("/srv/audio/");
    EXPECT_EQ(failureOfAudioFiles(files.download(local, 3)), "No source");
    local.folderUrl = QString();
    EXPECT_EQ(failureOfAudioFiles(files.download(local, 3, client)), "No source");
    // busy, gone and the good address make three; the refused address reached no server, and the
    // reciter without a web folder sent nothing.
    EXPECT_EQ(source.totalRequestCount(), 3);
}

TEST_F(AudioFilesTest, APartialFileIsResumed) {
    source.setFile(path, served);
    struct Case {
        const char* name;
        QByteArray partial;
        std::function<void(HttpTestServer&)> misbehave;
        QList<QByteArray> ranges;  // the Range header of each request, in order
    };
    // A partial of 1000 bytes asks for bytes=1000-. A 200 carries the whole file, so the z bytes
    // must be replaced, not added to. A 206 whose offset is 500 off would join the wrong bytes, so
    // the file is asked for again without a range. For a full partial the range starts at 6000,
    // past the last byte 5999, and no second request is needed.
    const Case cases[] = {
        {"206 from the partial length", served.left(1000), [](HttpTestServer&) {}, {"bytes=1000-"}},
        {"200 replaces the partial",
         QByteArray(1000, 'z'),
         [this](HttpTestServer& s) { s.setIgnoreRange(path, true); },
         {"bytes=1000-"}},
        {"a 206 at the wrong offset starts over",
         served.left(1000),
         [this](HttpTestServer& s) { s.setRangeOffsetShift(path, 500); },
         {"bytes=1000-", ""}},
        {"a complete partial left by a crash is finished", served, [](HttpTestServer&) {}, {"bytes=6000-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target has to go, or the download would end at once as already done.
        QFile::remove(target());
        testing::writeFileBytes(part(), c.partial);
        source.clearMisbehaviour(path);
        c.misbehave(source);
        source.resetRequests();
        awaitFuture(files.download(reciter, 2, client, only(path)));
        EXPECT_EQ(testing::readFileBytes(target()), served);
        EXPECT_FALSE(QFile::exists(part()));
        const auto requests = source.requests(path);
        ASSERT_EQ(requests.size(), c.ranges.size());
        for (int i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].header("Range"), c.ranges[i]);
    }
}

TEST_F(AudioFilesTest, AnotherRefusedRangeDropsThePartialAndMovesOn) {
    source.setFile(path, served);
    mirror.setFile(path, served);
    testing::writeFileBytes(part(), testing::patternBytes(7000));  // longer than the file: the first server answers 416
    awaitFuture(files.download(reciter, 2, client, QList<QUrl>{source.url(path), mirror.url(path)}));
    EXPECT_EQ(source.lastRequest(path).header("Range"), "bytes=7000-");
    // The 416 made the partial useless, so it was dropped and the second address is asked for the
    // whole file.
    EXPECT_FALSE(mirror.lastRequest(path).hasHeader("Range"));
    EXPECT_EQ(testing::readFileBytes(target()), served);
}

TEST_F(AudioFilesTest, ABrokenOffDownloadResumesIntoPlaceWithTheServedBytes) {
    // The reciter's own addresses, mirror first, through a client of the download's own.
    const QByteArray surah = testing::patternBytes(300000);
    source.setFile(QStringLiteral("/r/5.mp3"), surah);
    source.setDropAfter(QStringLiteral("/r/5.mp3"), 120000);
    // The mirror was given no such file, so the bytes come from source, which cuts the connection
    // after 120000 of 300000.
    const QString failure = failureOfAudioFiles(files.download(reciter, 5));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(QFile::exists(target(5)));
    // How much arrived depends on buffering, so the test accepts 1 to 120000 bytes and expects the
    // next range to begin at just that size.
    const qint64 kept = QFileInfo(part(5)).size();
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, 120000);
    EXPECT_EQ(mirror.lastRequest(QStringLiteral("/mirror/sources/recitations/r/5.mp3")).method, "GET");

    source.clearMisbehaviour(QStringLiteral("/r/5.mp3"));
    awaitFuture(files.download(reciter, 5));
    EXPECT_EQ(source.lastRequest(QStringLiteral("/r/5.mp3")).header("Range"),
              "bytes=" + QByteArray::number(kept) + "-");
    EXPECT_EQ(testing::readFileBytes(target(5)), surah);
    EXPECT_EQ(files.downloadedSurahs(reciter.id), QSet<qint64>{5});
    // Two downloads with a start and an end each; the failed one counts too.
    EXPECT_EQ(files.changes(), 4);
}

TEST_F(AudioFilesTest, AShortBodyIsAnIncompleteDownloadAndStays) {
    struct Case {
        const char* name;
        QByteArray partial;
        int status;
        HttpHeaders headers;
        qint64 kept;
    };
    // The body is 50 bytes. After a partial of 10 the range 10-109 promises 100 more, up to a
    // total of 110, but the file ends at 10 + 50 = 60. The kept bytes let a later download go on
    // from there.
    const Case cases[] = {
        {"200 shorter than its length", {}, 200, {{"Content-Length", "100"}}, 50},
        {"206 shorter than its length",
         QByteArray(10, 'a'),
         206,
         {{"Content-Length", "100"}, {"Content-Range", "bytes 10-109/110"}},
         60},
        // Without a length the range's total decides.
        {"206 short of the range's total", QByteArray(10, 'a'), 206, {{"Content-Range", "bytes 10-109/110"}}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(part());
        if (!c.partial.isEmpty()) testing::writeFileBytes(part(), c.partial);
        auto canned = std::make_shared<CannedClient>(
            std::make_shared<CannedReply>(c.status, c.headers, testing::patternBytes(50)));
        EXPECT_EQ(failureOfAudioFiles(files.download(reciter, 2, canned, only(path))), "Incomplete download");
        EXPECT_EQ(QFileInfo(part()).size(), c.kept);
        EXPECT_FALSE(QFile::exists(target()));
    }
}

TEST_F(AudioFilesTest, WorkEndingAfterTheStoreIsGoneDoesNothing) {
    source.setFile(path, served);
    source.setStallAfter(path, 1000);
    auto store = std::make_unique<AudioFiles>(dir.path());
    auto download = store->download(reciter, 2, client, only(path));
    ASSERT_TRUE(spinUntil([&] { return source.requestCount(path) == 1; }));
    // Destroys the store in the middle of its download; what the server sends afterwards must not
    // end up as a finished file.
    store.reset();
    source.releaseStalls();
    spinFor(200);
    // Finished and cancelled, so whoever holds the future is not left waiting.
    EXPECT_TRUE(download.isFinished());
    EXPECT_TRUE(download.isCanceled());
    EXPECT_FALSE(QFile::exists(target()));
}

}  // namespace
}  // namespace norvex
