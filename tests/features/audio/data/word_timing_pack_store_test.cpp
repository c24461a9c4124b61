/*
 * Runs the word-timing store against a loopback HTTP server, with a catalogue that supplies the
 * file name, digest and size expected for a reciter. The cases follow a pack from download through
 * verification and installation to loading, then cover refused downloads, the deadline, shared
 * requests and damage on disk. One case puts the mushaf repository on top of the store. The last
 * one swaps the store for a recording fake, to see in what order the fill asks for packs. Mirror
 * and catalogue are set for the process as a whole, so the fixture installs both before it builds
 * the store.
 */
#include "features/audio/data/word_timing_pack_files.h"

#include "core/db/content/content_tables.h"
#include "features/audio/services/word_timing_fill.h"
#include "features/audio/support/timing_pack_files.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/loopback_mirror.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::HttpTestServer;
using testing::smallTimingPack;
using testing::spinUntil;
using testing::timingPackFile;

const QString kFileName = QStringLiteral("words-1-0123456789ab.json.gz");
// The mirror's pack folder plus the catalogue's file name. The request counts below are taken on
// this path, so it must stay in step with the entry for reciter 1.
const QString kPath = QStringLiteral("/mirror/packs/timing/") + kFileName;

// Declaration order matters here: mirror_ needs the server's origin, catalogue_ needs the size and
// digest of file, and store needs folder and clock. Moving one of them above what it reads would
// use an unconstructed member. Reciter 1 is listed in full; reciter 2 has an empty digest. Members
// are public because the Refusal lambdas call serve from outside the class.
class WordTimingPackStore : public ::testing::Test {
public:
    WordTimingPackStore()
        : mirror_(testing::mirrorAtOrigin(server.origin())),
          catalogue_(WordTimingCatalogue{{{1, {kFileName, testing::sha256Of(file), file.size()}},
                                          {2, {QStringLiteral("words-2-0123456789ab.json.gz"), QString(), 100}}}}) {
        server.setFile(kPath, file);
    }
    // Runs before the members are destroyed, so a response still held back is let go while store
    // and server both exist.
    ~WordTimingPackStore() override { server.releaseStalls(); }

    // Serves `bytes` for reciter 1 with the catalogue's size and digest taken from `listed`.
    void serve(const QByteArray& bytes, const QByteArray& listed) {
        server.setFile(kPath, bytes);
        // Replaces the whole catalogue, so reciter 2 is no longer listed after this call.
        WordTimingCatalogue::setCurrent(
            WordTimingCatalogue{{{1, {kFileName, testing::sha256Of(listed), listed.size()}}}});
    }
    // Hidden files count too, so a leftover partial download with a dot name would show up. A
    // folder that does not exist gives an empty list.
    QStringList filesInFolder() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("word-timing"));
    HttpTestServer server;
    TimingPack pack = smallTimingPack(1, {1, 2});
    QByteArray file = timingPackFile(pack);
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0))};
    ScopedPackMirror mirror_;
    ScopedWordTimingCatalogue catalogue_;
    WordTimingPackFiles store{folder, clock};
};

TEST_F(WordTimingPackStore, InstallsTheServedPackByteForByte) {
    EXPECT_FALSE(store.has(1));
    EXPECT_TRUE(awaitFuture(store.ensure(1)));
    EXPECT_EQ(server.requestCount(kPath), 1);
    EXPECT_TRUE(store.has(1));
    EXPECT_EQ(store.fileFor(1), QDir(folder).filePath("1.json.gz"));
    EXPECT_EQ(testing::readFileBytes(store.fileFor(1)), file);
    // The exact list also shows that no temporary file stays beside the installed one.
    EXPECT_EQ(filesInFolder(), QStringList{"1.json.gz"});
    EXPECT_EQ(awaitFuture(store.load(1)), pack);
    // Present now: neither ensure nor load asks again.
    EXPECT_TRUE(awaitFuture(store.ensure(1)));
    EXPECT_EQ(server.totalRequestCount(), 1);
}

TEST_F(WordTimingPackStore, ReciterOutsideTheCatalogueOrWithoutADigestSendsNothing) {
    testing::writeFileBytes(QDir(folder).filePath("2.json.gz"), file);
    EXPECT_TRUE(store.publishes(2));
    EXPECT_FALSE(store.publishes(99));
    EXPECT_FALSE(awaitFuture(store.ensure(99)));
    EXPECT_EQ(awaitFuture(store.load(99)), std::nullopt);
    // A file that cannot be verified is neither used nor deleted.
    EXPECT_EQ(awaitFuture(store.load(2)), std::nullopt);
    // has reports that the file is there, not that it passed verification: load has just refused
    // this same file.
    EXPECT_TRUE(store.has(2));
    // With the file gone, ensure cannot succeed merely by finding it. Its false then comes from
    // the empty digest, and the zero count below shows it gave up before sending anything.
    QFile::remove(QDir(folder).filePath("2.json.gz"));
    EXPECT_FALSE(awaitFuture(store.ensure(2)));
    EXPECT_EQ(server.totalRequestCount(), 0);
}

// One way for a download to be refused. arrange is a plain function pointer, so its lambdas cannot
// capture and get the fixture, server and good file as arguments. name becomes part of the test's
// name, where googletest accepts only letters and digits.
struct Refusal {
    const char* name;
    void (*arrange)(WordTimingPackStore&, HttpTestServer&, const QByteArray& file);
};

class WordTimingPackStoreRefuses : public WordTimingPackStore, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WordTimingPackStoreRefuses, AndLeavesNothingOnDisk) {
    GetParam().arrange(*this, server, file);
    EXPECT_FALSE(awaitFuture(store.ensure(1)));
    // A single request even for the 503 and the dropped connection: ensure does not retry by
    // itself.
    EXPECT_EQ(server.requestCount(kPath), 1);
    EXPECT_FALSE(store.has(1));
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(", ").toStdString();
    EXPECT_EQ(awaitFuture(store.load(1)), std::nullopt);
    // Not remembered as failed: the next ensure asks again.
    server.clearMisbehaviour(kPath);
    // Some cases replaced the served bytes and the catalogue entry, so both are put back along
    // with the server's normal behaviour.
    server.setFile(kPath, file);
    WordTimingCatalogue::setCurrent(WordTimingCatalogue{{{1, {kFileName, testing::sha256Of(file), file.size()}}}});
    EXPECT_TRUE(awaitFuture(store.ensure(1)));
}

// The cases fail at different checks: size, digest, content or transport. For shorterThanListed
// the good file must be longer than 100 bytes, because left(100) would otherwise return it whole
// and the download would be valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordTimingPackStoreRefuses,
    ::testing::Values(
        Refusal{"rightLengthWrongDigest",
                [](WordTimingPackStore& fx, HttpTestServer&, const QByteArray& file) {
                    QByteArray changed = file;
                    // XOR with a nonzero value is certain to change the byte while the length
                    // stays as listed, so the size matches and the digest has to catch it.
                    changed[changed.size() - 9] = char(changed[changed.size() - 9] ^ 0x55);
                    fx.serve(changed, file);
                }},
        Refusal{"anotherReciter",
                [](WordTimingPackStore& fx, HttpTestServer&, const QByteArray&) {
                    // Size and digest both match what is listed here. What remains wrong is that
                    // the pack was built for reciter 7 and is served for reciter 1.
                    const QByteArray other = timingPackFile(smallTimingPack(7, {1}));
                    fx.serve(other, other);
                }},
        Refusal{"longerThanListed", [](WordTimingPackStore& fx, HttpTestServer&,
                                       const QByteArray& file) { fx.serve(file + QByteArray(64, 'x'), file); }},
        Refusal{"shorterThanListed", [](WordTimingPackStore& fx, HttpTestServer&,
                                        const QByteArray& file) { fx.serve(file.left(100), file); }},
        Refusal{"damagedWithItsDigest",
                [](WordTimingPackStore& fx, HttpTestServer&, const QByteArray&) {
                    // The JSON is cut off before its closing brace, yet the digest is that of
                    // these very bytes, so the refusal has to come from reading the content.
                    const QByteArray damaged = testing::gzipped("{\"format\": 1");
                    fx.serve(damaged, damaged);
                }},
        Refusal{"notFound", [](WordTimingPackStore&, HttpTestServer& s, const QByteArray&) { s.failNext(kPath, 404); }},
        Refusal{"serverError",
                [](WordTimingPackStore&, HttpTestServer& s, const QByteArray&) { s.failNext(kPath, 503); }},
        Refusal{"connectionDropped",
                [](WordTimingPackStore&, HttpTestServer& s, const QByteArray&) { s.setDropAfter(kPath, 10); }}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

TEST_F(WordTimingPackStore, TheDeadlineEndsAStalledDownload) {
    server.setStallAfter(kPath, 10);
    QFuture<bool> ensured = store.ensure(1);
    ASSERT_TRUE(spinUntil([&] { return server.requestCount(kPath) == 1; }));
    // The clock is moved by hand: 59 s leaves the download running, and one more second, 60 s in
    // all, ends it. The short real wait in between gives a deadline that fires too early the
    // chance to show itself.
    clock.advance(59'000);
    testing::spinFor(50);
    EXPECT_FALSE(ensured.isFinished());
    clock.advance(1'000);
    EXPECT_FALSE(awaitFuture(ensured));
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(WordTimingPackStore, TwoEnsuresShareOneRequest) {
    // The stall keeps the first download open while the second ensure arrives. It has to be
    // released before either future is awaited.
    server.setStallAfter(kPath, 10);
    QFuture<bool> first = store.ensure(1);
    QFuture<bool> second = store.ensure(1);
    server.releaseStalls();
    EXPECT_TRUE(awaitFuture(first));
    EXPECT_TRUE(awaitFuture(second));
    EXPECT_EQ(server.requestCount(kPath), 1);
    // Two loads of a pack on disk share one read too, and give the same pack.
    WordTimingPackFiles later(folder, clock);
    QFuture<std::optional<TimingPack>> a = later.load(1);
    QFuture<std::optional<TimingPack>> b = later.load(1);
    EXPECT_EQ(awaitFuture(a), pack);
    EXPECT_EQ(awaitFuture(b), pack);
}

TEST_F(WordTimingPackStore, AFileAlteredOnDiskIsDeletedByLoadAndFetchedAgain) {
    ASSERT_TRUE(awaitFuture(store.ensure(1)));
    QByteArray altered = file;
    // Flipping one bit keeps the length, so a size check alone would not notice the change.
    altered[20] = char(altered[20] ^ 0x01);
    testing::writeFileBytes(store.fileFor(1), altered);

    // The next run reads the file afresh.
    WordTimingPackFiles next(folder, clock);
    EXPECT_EQ(awaitFuture(next.load(1)), std::nullopt);
    EXPECT_FALSE(next.has(1));
    EXPECT_TRUE(awaitFuture(next.ensure(1)));
    // One request installed the pack and one replaced it, so the failed load in between sent none.
    EXPECT_EQ(server.requestCount(kPath), 2);
    EXPECT_EQ(testing::readFileBytes(next.fileFor(1)), file);
    EXPECT_EQ(awaitFuture(next.load(1)), pack);
}

// The repository over the real store: a missing pack arrives through fetchWordTimings, and a
// surah the loaded pack lacks answers empty rather than with the table's rows.
TEST_F(WordTimingPackStore, TheRepositoryFetchesAndKeepsThePacksAnswer) {
    testing::ContentFixture fixture(dir.filePath("content.db"));
    fixture.add(ReciterRow{.id = 1, .nameAr = "ق", .nameEn = "R", .style = "murattal", .folderUrl = pack.folderUrl});
    // The table has rows for surahs 1 and 3, the pack for 1 and 2. Surah 3 is therefore where
    // falling back to the table would show.
    fixture.add(QList<WordTimingRow>{{1, 1, 1, 1, 0, 50}, {1, 3, 1, 1, 0, 70}});
    const std::shared_ptr<ContentDatabase> db = fixture.open();
    const auto packs = std::make_shared<WordTimingPackFiles>(folder, clock);
    const MushafRepository repository(*db, nullptr, packs);

    // A value means a fetch was started; an empty optional means there is nothing to fetch.
    auto fetched = repository.fetchWordTimings(1, 1);
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(awaitFuture(*fetched), pack.wordRows(1));
    EXPECT_FALSE(repository.fetchWordTimings(1, 1).has_value());  // present now
    EXPECT_EQ(awaitFuture(repository.wordTimings(1, 2)), pack.wordRows(2));
    EXPECT_TRUE(pack.wordRows(3).isEmpty());
    EXPECT_TRUE(awaitFuture(repository.wordTimings(1, 3)).isEmpty());
}

// Records each ensure and lets the test finish them one by one.
class RecordingPacks final : public WordTimingPacks {
public:
    QSet<qint64> present;
    mutable QList<qint64> asked;
    // Keeps the promises alive: a QPromise destroyed before it finishes cancels its future, which
    // the fill would see as an answer. Mutable, like asked, because ensure is const.
    mutable std::vector<std::shared_ptr<QPromise<bool>>> pending;

    bool publishes(qint64) const override { return true; }
    bool has(qint64 reciterId) const override { return present.contains(reciterId); }
    QFuture<std::optional<TimingPack>> load(qint64) const override {
        return QtFuture::makeReadyFuture(std::optional<TimingPack>());
    }
    QFuture<bool> ensure(qint64 reciterId) const override {
        asked.append(reciterId);
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        pending.push_back(promise);
        return promise->future();
    }
    // Needs an earlier ensure, since back() on an empty vector is undefined. The result goes in
    // before finish, as a finished future takes no more results.
    void finishLast(bool installed) {
        pending.back()->addResult(installed);
        pending.back()->finish();
    }
};

TEST(WordTimingPackStoreFill, AsksOnlyMissingPacksWithADownloadedSurahInOrderOneAtATime) {
    const auto packs = std::make_shared<RecordingPacks>();
    packs->present = {2};
    const QSet<qint64> downloaded{1, 2, 4, 10};
    QObject context;
    // Of 1, 2, 3, 4 and 10, reciter 2 is already present and 3 has no downloaded surah, which
    // leaves 1, 4 and 10. The first is asked for before the call returns, as the next check runs
    // without the event loop.
    QFuture<void> fill = fillWordTimingPacks(
        packs, {1, 2, 3, 4, 10}, [&](qint64 id) { return downloaded.contains(id); }, &context);
    EXPECT_EQ(packs->asked, QList<qint64>{1});
    testing::spinFor(20);
    EXPECT_EQ(packs->asked, QList<qint64>{1});  // waits for the first
    packs->finishLast(false);                   // a failure does not stop the fill
    ASSERT_TRUE(spinUntil([&] { return packs->asked.size() == 2; }));
    EXPECT_EQ(packs->asked, (QList<qint64>{1, 4}));
    packs->finishLast(true);
    ASSERT_TRUE(spinUntil([&] { return packs->asked.size() == 3; }));
    EXPECT_EQ(packs->asked, (QList<qint64>{1, 4, 10}));
    // All three have been asked for, but the fill stays open until the last answer is in.
    EXPECT_FALSE(fill.isFinished());
    packs->finishLast(true);
    awaitFuture(fill);
}

}  // namespace
}  // namespace norvex
