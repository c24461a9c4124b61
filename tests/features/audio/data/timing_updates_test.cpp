/*
 * Runs the check for newer timing packs against a loopback server and looks at its result, the
 * requests made, and the files and state left in a temporary folder. A check reads the manifest,
 * downloads the packs that its entries and the known reciters allow, tests them, and records the
 * installed ones and the time of the check. The time between checks and the manifest's deadline
 * follow a manual clock. A second TimingUpdates over the same folder stands for a later start,
 * since it shares the files but none of the memory. The last group tests the manifest parser
 * alone, without a server.
 */
#include "features/audio/data/timing_updates.h"

#include "features/audio/support/timing_pack_files.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/loopback_mirror.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::HttpTestServer;
using testing::manifestEntryFor;
using testing::smallTimingPack;
using testing::timingPackFile;

const QString kManifest = QStringLiteral("/timing/manifest.json");
// This folder is compared and not fetched: a pack counts for a reciter when both name the same
// audio folder.
const QString kFolder = QStringLiteral("http://127.0.0.1:9/r1/");
// The start of the fixture's clock in the form in which the state stores checked_at; the two must
// agree.
const QString kStartText = QStringLiteral("2026-03-01T10:00:00.000");
constexpr qint64 kHour = 3'600'000;

// The members are public because the case tables below reach them from lambdas outside the class.
class TimingUpdatesTest : public ::testing::Test {
public:
    TimingUpdatesTest() : mirror_(testing::mirrorAtOrigin(server.origin())) { fill(updates); }
    ~TimingUpdatesTest() override { server.releaseStalls(); }

    // Tells an object which audio folders are in use and which versions are built in. A new
    // TimingUpdates accepts no pack as current before this. As r-main is built in at version 1, an
    // update for it needs at least version 2.
    void fill(TimingUpdates& u) const {
        u.setReciterFolders({{1, kFolder}, {2, QStringLiteral("http://127.0.0.1:9/r2/")}});
        u.setVersions({{QStringLiteral("r-main"), 1}});
    }
    // Serves the pack's file and gives its manifest entry.
    TimingManifestEntry publish(const TimingPack& pack) {
        // The entry is computed from the very bytes that are served, so digest and size match
        // until a case alters the entry on purpose.
        const QByteArray bytes = timingPackFile(pack);
        const TimingManifestEntry entry = manifestEntryFor(pack, bytes);
        server.setFile(QStringLiteral("/timing/") + entry.file, bytes);
        return entry;
    }
    void serveManifest(const QList<TimingManifestEntry>& entries, qint64 format = 1) {
        server.setFile(kManifest, testing::manifestFile(entries, format), "application/json");
    }
    // Requests for anything but the manifest, which tells an entry refused on sight from one
    // refused after its download.
    int packRequests() const { return server.totalRequestCount() - server.requestCount(kManifest); }
    // Reads the file itself, so the checks see what a later start would find and not what the
    // object remembers.
    Json storedState() const { return Json::parse(testing::readFileBytes(updates.stateFile()).toStdString()); }

    QTemporaryDir dir;
    // The order of the members matters: this needs dir, and updates below needs both this path and
    // the clock.
    QString folder = dir.filePath(QStringLiteral("timing"));
    HttpTestServer server;
    ScopedPackMirror mirror_;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0))};
    // An update that passes: reciter 1, surahs 1 and 2, version 2 over the built-in 1, and the
    // folder that fill gives for reciter 1.
    TimingPack pack = smallTimingPack(1, {1, 2}, QStringLiteral("r-main"), 2, kFolder);
    TimingUpdates updates{folder, clock};
};

TEST_F(TimingUpdatesTest, InstallsAnUpdateAndRecordsIt) {
    const TimingManifestEntry entry = publish(pack);
    serveManifest({entry});
    // There is no checked_at here, so the check goes ahead. The extra member must survive the
    // rewriting of the state.
    updates.writeState(Json{{"packs", Json::object()}, {"kept", "as it was"}});

    EXPECT_EQ(awaitFuture(updates.check()), 1);
    EXPECT_EQ(server.lastRequest(QStringLiteral("/timing/") + entry.file).path, "/timing/timing-r-main-v2.json.gz");
    // The installed file is byte for byte the one the manifest described.
    EXPECT_EQ(testing::sha256Of(testing::readFileBytes(updates.packFile(1))), entry.sha256);
    // No partial download may stay beside the finished file.
    EXPECT_FALSE(QFileInfo::exists(updates.packFile(1) + ".part"));
    EXPECT_EQ(storedState(),
              (Json{{"packs", {{"1", {{"slug", "r-main"}, {"version", 2}, {"sha256", entry.sha256.toStdString()}}}}},
                    {"kept", "as it was"},
                    {"checked_at", kStartText.toStdString()}}));
    EXPECT_EQ(awaitFuture(updates.packFor(1, 1)), pack);

    // Within 12 hours nothing is asked again.
    const int requests = server.totalRequestCount();
    // Eleven hours are inside the twelve, so not even the manifest is asked for.
    clock.advance(11 * kHour);
    EXPECT_EQ(awaitFuture(updates.check()), 0);
    EXPECT_EQ(server.totalRequestCount(), requests);
}

// The repository prefers the update for both timings while it is current, and goes back to the
// built-in rows for a surah the update lacks or once the reciter's audio folder changed.
TEST_F(TimingUpdatesTest, TheRepositoryAnswersFromTheUpdateWhileItIsCurrent) {
    serveManifest({publish(pack)});
    ASSERT_EQ(awaitFuture(updates.check()), 1);

    testing::ContentFixture fixture(dir.filePath("content.db"));
    fixture.add(ReciterRow{.id = 1, .nameAr = "ق", .nameEn = "R", .style = "murattal", .folderUrl = kFolder});
    // Built-in rows exist for surahs 1 and 5, while the pack covers 1 and 2. Surah 1 can thus come
    // from either side, and surah 5 from the built-in rows alone.
    const QList<AyahTimingRow> builtInAyahs{{1, 1, 1, 0, 70}, {1, 5, 1, 0, 80}};
    const QList<WordTimingRow> builtInWords{{1, 1, 1, 1, 0, 70}, {1, 5, 1, 1, 0, 80}};
    fixture.add(builtInAyahs).add(builtInWords);
    const std::shared_ptr<ContentDatabase> db = fixture.open();
    // A second object on the same folder: the installed file is there, but its folder and version
    // maps are still empty.
    auto overrides = std::make_shared<TimingUpdates>(folder, clock);
    const MushafRepository repository(*db, overrides, nullptr);

    // Until start-up has filled the maps no update is current; the load stays for later.
    EXPECT_EQ(awaitFuture(repository.ayahTimings(1, 1)), builtInAyahs.mid(0, 1));
    fill(*overrides);
    EXPECT_EQ(awaitFuture(repository.ayahTimings(1, 1)), ayahTimingRowsOf(pack, 1));
    EXPECT_EQ(awaitFuture(repository.wordTimings(1, 1)), pack.wordRows(1));
    // The update has no surah 5, so the repository falls back for that surah while it still uses
    // the update for surah 1.
    EXPECT_EQ(awaitFuture(repository.ayahTimings(1, 5)), builtInAyahs.mid(1));
    EXPECT_EQ(awaitFuture(repository.wordTimings(1, 5)), builtInWords.mid(1));

    // The file stays as it is, but it was measured on the old folder's audio, so it stops being
    // current at once.
    overrides->setReciterFolders({{1, QStringLiteral("http://127.0.0.1:9/r1-new/")}});
    EXPECT_EQ(awaitFuture(overrides->packFor(1, 1)), std::nullopt);
    EXPECT_EQ(awaitFuture(repository.wordTimings(1, 1)), builtInWords.mid(0, 1));
}

// One stored checked_at and whether it lets the next check read the manifest. It is a function of
// the time because the clock belongs to the fixture, which does not exist yet when the table is
// built.
struct WindowCase {
    const char* name;
    std::function<QString(const QDateTime& now)> checkedAt;
    bool checks;
};

// Joins the server and clock of the fixture with a parameter.
class TimingUpdatesWindow : public TimingUpdatesTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TimingUpdatesWindow, DecidesWhetherTheManifestIsRead) {
    // An empty manifest makes the check return 0 in either case, so the request count and the
    // stored time are what tell the cases apart.
    serveManifest({});
    const QString checkedAt = GetParam().checkedAt(clock.now());
    updates.writeState(Json{{"packs", Json::object()}, {"checked_at", checkedAt.toStdString()}});
    EXPECT_EQ(awaitFuture(updates.check()), 0);
    EXPECT_EQ(server.requestCount(kManifest), GetParam().checks ? 1 : 0);
    // A skipped check must leave the stored text as it was, down to its microseconds; one that ran
    // replaces it with the present time.
    EXPECT_EQ(jsonString(storedState()["checked_at"]), GetParam().checks ? kStartText : checkedAt);
}

// Writes the time in the same form as the state, with milliseconds: 60'000 after the start gives
// 2026-03-01T10:01:00.000.
QString shifted(const QDateTime& now, qint64 ms) {
    return now.addMSecs(ms).toString(Qt::ISODateWithMs);
}

// A stored time less than twelve hours away, before or after now, holds off the check; exactly
// twelve hours ago does not. The case with microseconds keeps the 19 characters up to the seconds
// and adds its own fraction, 2026-03-01T09:00:00.123456, which must still be read as an hour ago.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimingUpdatesWindow,
    ::testing::Values(
        WindowCase{"elevenFiftyNineAgo", [](const QDateTime& n) { return shifted(n, -12 * kHour + 60'000); }, false},
        WindowCase{"twelveHoursAgo", [](const QDateTime& n) { return shifted(n, -12 * kHour); }, true},
        WindowCase{"withMicroseconds", [](const QDateTime& n) { return shifted(n, -kHour).left(19) + ".123456"; },
                   false},
        WindowCase{"aMinuteAhead", [](const QDateTime& n) { return shifted(n, 60'000); }, false},
        WindowCase{"elevenFiftyNineAhead", [](const QDateTime& n) { return shifted(n, 12 * kHour - 60'000); }, false},
        // A clock once set far ahead must not hold off every later check.
        WindowCase{"overTwelveHoursAhead", [](const QDateTime& n) { return shifted(n, 12 * kHour + 60'000); }, true},
        WindowCase{"unreadable", [](const QDateTime&) { return QStringLiteral("yesterday"); }, true}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

TEST_F(TimingUpdatesTest, FormatTwoInstallsNothingButRecordsTheCheck) {
    serveManifest({publish(pack)}, /*format=*/2);
    EXPECT_EQ(awaitFuture(updates.check()), 0);
    // The pack is published and would pass, but under an unknown format its entry is not even
    // tried.
    EXPECT_EQ(packRequests(), 0);
    // The manifest was read, so the check counts and the next one waits its twelve hours, unlike
    // after a failed download of the manifest.
    EXPECT_EQ(storedState(), (Json{{"packs", Json::object()}, {"checked_at", kStartText.toStdString()}}));
}

// Sets up the server or the state and returns the manifest's entries. With nothing installed,
// packRequests 0 means that the entry was refused before a download, and 1 that the downloaded
// file was refused.
struct EntryCase {
    const char* name;
    std::function<QList<TimingManifestEntry>(TimingUpdatesTest&)> arrange;
    int installed;
    int packRequests;
};

class TimingUpdatesEntries : public TimingUpdatesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TimingUpdatesEntries, InstallOnlyWhatPassesEveryTest) {
    serveManifest(GetParam().arrange(*this));
    EXPECT_EQ(awaitFuture(updates.check()), GetParam().installed);
    EXPECT_EQ(packRequests(), GetParam().packRequests);
    // Looks at reciter 1 alone, the one whose pack is installed in the cases that succeed.
    EXPECT_EQ(QFileInfo::exists(updates.packFile(1)), GetParam().installed == 1);
    if (GetParam().installed == 1) {
        EXPECT_TRUE(storedState()["packs"].contains("1"));
    }
    // The time is recorded even when each entry was refused, as the manifest itself was read.
    EXPECT_EQ(jsonString(storedState()["checked_at"]), kStartText);
}

// Starts from the same values as the fixture's pack, so the change is the one thing that sets it
// apart.
TimingPack changedPack(const std::function<void(TimingPack&)>& change) {
    TimingPack p = smallTimingPack(1, {1, 2}, QStringLiteral("r-main"), 2, kFolder);
    change(p);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimingUpdatesEntries,
    ::testing::Values(
        EntryCase{"unknownReciter",
                  [](TimingUpdatesTest& fx) {
                      // Reciter 9 has no folder in the map given by fill, so the entry is dropped
                      // before any download.
                      return QList{fx.publish(smallTimingPack(9, {1}, QStringLiteral("r-main"), 2, kFolder))};
                  },
                  0, 0},
        EntryCase{
            "versionOfTheBuiltInTimings",
            [](TimingUpdatesTest& fx) { return QList{fx.publish(changedPack([](TimingPack& p) { p.version = 1; }))}; },
            0, 0},
        EntryCase{"versionAboveTheBuiltInTimings", [](TimingUpdatesTest& fx) { return QList{fx.publish(fx.pack)}; }, 1,
                  1},
        EntryCase{"alreadyInstalled",
                  [](TimingUpdatesTest& fx) {
                      // The state alone says that version 2 is installed; there is no file. The
                      // recorded version decides, so an equal one is not fetched again.
                      fx.updates.writeState(Json{{"packs", {{"1", {{"version", 2}}}}}});
                      return QList{fx.publish(fx.pack)};
                  },
                  0, 0},
        EntryCase{"digestDiffers",
                  [](TimingUpdatesTest& fx) {
                      TimingManifestEntry e = fx.publish(fx.pack);
                      // The size is still right, so it is the digest that refuses the file.
                      e.sha256 = testing::sha256Of("other");
                      return QList{e};
                  },
                  0, 1},
        EntryCase{"sizeDiffers",
                  [](TimingUpdatesTest& fx) {
                      TimingManifestEntry e = fx.publish(fx.pack);
                      // The entry now states one byte less than is served, while its digest still
                      // matches the full file.
                      e.bytes -= 1;
                      return QList{e};
                  },
                  0, 1},
        EntryCase{"packOfAnotherSlug",
                  [](TimingUpdatesTest& fx) {
                      // The file and its digest are in order, but the slug inside the pack is
                      // r-other while the entry says r-main.
                      TimingManifestEntry e = fx.publish(changedPack([](TimingPack& p) { p.slug = "r-other"; }));
                      e.slug = QStringLiteral("r-main");
                      return QList{e};
                  },
                  0, 1},
        EntryCase{"packOfAnotherVersion",
                  [](TimingUpdatesTest& fx) {
                      TimingManifestEntry e = fx.publish(changedPack([](TimingPack& p) { p.version = 3; }));
                      // The entry says 2 and the pack 3. Both are above the built-in 1, so the
                      // refusal comes from their disagreement.
                      e.version = 2;
                      return QList{e};
                  },
                  0, 1},
        EntryCase{"packMeasuredOnOtherAudio",
                  [](TimingUpdatesTest& fx) {
                      // The pack agrees with its entry but names the folder /x/, while reciter 1
                      // plays from /r1/.
                      return QList{
                          fx.publish(changedPack([](TimingPack& p) { p.folderUrl = "http://127.0.0.1:9/x/"; }))};
                  },
                  0, 1},
        EntryCase{"packNotServed",
                  [](TimingUpdatesTest& fx) {
                      TimingManifestEntry e = fx.publish(fx.pack);
                      // The entry stays in the manifest while its file is gone, so one request is
                      // made and fails.
                      fx.server.removeFile(QStringLiteral("/timing/") + e.file);
                      return QList{e};
                  },
                  0, 1},
        // A refused entry does not stop the ones after it.
        EntryCase{"afterARefusedOne",
                  [](TimingUpdatesTest& fx) {
                      // Reciter 2 plays from /r2/ but this pack names the folder of reciter 1. It
                      // is downloaded and refused, then the second entry is installed: two
                      // requests, one pack.
                      TimingManifestEntry refused = fx.publish(smallTimingPack(2, {1}, "r-two", 5, kFolder));
                      return QList{refused, fx.publish(fx.pack)};
                  },
                  1, 2}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

// Spoils a manifest that would otherwise lead to an installed pack.
struct ManifestFailure {
    const char* name;
    std::function<void(TimingUpdatesTest&)> arrange;
};

class TimingUpdatesManifestFailures : public TimingUpdatesTest,
                                      public ::testing::WithParamInterface<ManifestFailure> {};

TEST_P(TimingUpdatesManifestFailures, EndTheCheckWithoutTouchingTheState) {
    // A good manifest and pack come first, so the missing result is due to what arrange does next.
    serveManifest({publish(pack)});
    GetParam().arrange(*this);
    EXPECT_EQ(awaitFuture(updates.check()), 0);
    EXPECT_EQ(packRequests(), 0);
    // With no state file there is no checked_at either, so a failed read does not hold off the
    // next check for twelve hours.
    EXPECT_FALSE(QFileInfo::exists(updates.stateFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimingUpdatesManifestFailures,
    ::testing::Values(ManifestFailure{"notFound", [](TimingUpdatesTest& fx) { fx.server.failNext(kManifest, 404); }},
                      ManifestFailure{"serverError", [](TimingUpdatesTest& fx) { fx.server.failNext(kManifest, 500); }},
                      ManifestFailure{"overOneMebibyte",
                                      [](TimingUpdatesTest& fx) {
                                          // One byte over 1 MiB, the smallest size that has to be
                                          // refused.
                                          fx.server.setFile(kManifest, QByteArray(1024 * 1024 + 1, ' '));
                                      }},
                      ManifestFailure{"notUtf8",
                                      [](TimingUpdatesTest& fx) {
                                          // The byte C3 opens a two-byte UTF-8 sequence, but 28
                                          // cannot continue it.
                                          fx.server.setFile(kManifest, "{\"format\": 1, \"x\": \"\xC3\x28\"}");
                                      }}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

TEST_F(TimingUpdatesTest, TheManifestDeadlineCoversTheWholeAnswer) {
    serveManifest({publish(pack)});
    // Headers come, then the body stops: 20 s is the limit of the whole answer.
    server.setStallAfter(kManifest, 10);
    QFuture<int> running = updates.check();
    // The request has to be on its way before the clock moves, so that the deadline is already
    // running.
    ASSERT_TRUE(testing::spinUntil([&] { return server.requestCount(kManifest) == 1; }));
    clock.advance(19'000);
    // Spends a little real time on the event loop, so that a deadline that struck too early would
    // show.
    testing::spinFor(50);
    EXPECT_FALSE(running.isFinished());
    // Brings the total to 20'000 ms. The bytes received before the stall have not extended the
    // limit.
    clock.advance(1'000);
    EXPECT_EQ(awaitFuture(running), 0);
    EXPECT_EQ(packRequests(), 0);
    EXPECT_FALSE(QFileInfo::exists(updates.stateFile()));
}

TEST_F(TimingUpdatesTest, AnUnreadableStateCountsAsNoneAndReinstalls) {
    serveManifest({publish(pack)});
    ASSERT_EQ(awaitFuture(updates.check()), 1);
    // Cuts the JSON off after a key, as a file that was only partly written would look.
    testing::writeFileBytes(updates.stateFile(), "{\"packs\": ");

    TimingUpdates next(folder, clock);
    fill(next);
    EXPECT_EQ(next.readState(), (Json{{"packs", Json::object()}}));
    // With the state the time of the last check is lost too, so this check runs at once and
    // installs version 2 again.
    EXPECT_EQ(awaitFuture(next.check()), 1);
    // One download by the first object and one by the second.
    EXPECT_EQ(packRequests(), 2);
    EXPECT_TRUE(storedState()["packs"].contains("1"));
}

TEST_F(TimingUpdatesTest, AnUpdateChangedOnDiskIsNotUsedAndStays) {
    serveManifest({publish(pack)});
    ASSERT_EQ(awaitFuture(updates.check()), 1);
    QByteArray altered = testing::readFileBytes(updates.packFile(1));
    // Flips one bit and leaves the length as it was, so the damage shows only in the content.
    altered[20] = char(altered[20] ^ 0x01);
    testing::writeFileBytes(updates.packFile(1), altered);

    // A new object has not loaded the pack yet, so it has to read the altered file from disk.
    TimingUpdates next(folder, clock);
    fill(next);
    EXPECT_EQ(awaitFuture(next.loadPack(1)), std::nullopt);
    EXPECT_EQ(awaitFuture(next.packFor(1, 1)), std::nullopt);
    // Refusing the file does not delete it.
    EXPECT_TRUE(QFileInfo::exists(next.packFile(1)));
}

// A manifest's text and the number of entries that must remain after parsing.
struct ManifestText {
    const char* name;
    const char* text;
    int entries;
};

class TimingUpdatesManifest : public ::testing::TestWithParam<ManifestText> {};

// Bad input does not throw here; it gives fewer entries or an empty list.
TEST_P(TimingUpdatesManifest, KeepsOnlyWellFormedEntries) {
    EXPECT_EQ(parseTimingManifest(QString::fromUtf8(GetParam().text)).size(), GetParam().entries);
}

// Sixty-four lower-case hex digits, the length of a SHA-256 digest written out; the parser looks
// at the form alone.
#define NORVEX_SHA "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
// Builds a manifest with one entry by joining string literals. The values go in as raw JSON, so a
// case can pass "\"1\"" to get text or "2.0" to get a fraction where an integer is due.
#define NORVEX_ENTRY(file, bytes, sha, reciter, version)                                                       \
    "{\"format\": 1, \"reciters\": [{\"slug\": \"r-main\", \"reciter_id\": " reciter ", \"version\": " version \
    ", \"file\": \"" file "\", \"bytes\": " bytes ", \"sha256\": \"" sha "\"}]}"

// The size limit is 20 MiB inclusive: 20 * 1024 * 1024 = 20971520 passes and 20971521 does not. A
// file name must match from end to end, so a path in front or a line break behind it is refused.
// The doubled backslash leaves the escape to JSON, and the parsed name then ends in a real line
// break.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimingUpdatesManifest,
    ::testing::Values(
        ManifestText{"wellFormed", NORVEX_ENTRY("timing-r-main-v2.json.gz", "1000", NORVEX_SHA, "1", "2"), 1},
        ManifestText{"twentyMebibytes", NORVEX_ENTRY("timing-r-main-v2.json.gz", "20971520", NORVEX_SHA, "1", "2"), 1},
        ManifestText{"fileWithoutGz", NORVEX_ENTRY("timing-r-main-v2.json", "1000", NORVEX_SHA, "1", "2"), 0},
        ManifestText{"fileWithATrailingNewline",
                     NORVEX_ENTRY("timing-r-main-v2.json.gz\\n", "1000", NORVEX_SHA, "1", "2"), 0},
        ManifestText{"fileInAnotherFolder", NORVEX_ENTRY("../timing-r-main-v2.json.gz", "1000", NORVEX_SHA, "1", "2"),
                     0},
        ManifestText{"upperCaseDigest",
                     NORVEX_ENTRY("timing-r-main-v2.json.gz", "1000",
                                  "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef", "1", "2"),
                     0},
        ManifestText{"shortDigest", NORVEX_ENTRY("timing-r-main-v2.json.gz", "1000", "0123", "1", "2"), 0},
        ManifestText{"zeroBytes", NORVEX_ENTRY("timing-r-main-v2.json.gz", "0", NORVEX_SHA, "1", "2"), 0},
        ManifestText{"overTwentyMebibytes", NORVEX_ENTRY("timing-r-main-v2.json.gz", "20971521", NORVEX_SHA, "1", "2"),
                     0},
        ManifestText{"reciterAsText", NORVEX_ENTRY("timing-r-main-v2.json.gz", "1000", NORVEX_SHA, "\"1\"", "2"), 0},
        ManifestText{"versionWithAFraction", NORVEX_ENTRY("timing-r-main-v2.json.gz", "1000", NORVEX_SHA, "1", "2.0"),
                     0},
        ManifestText{"elementNotAnObject", "{\"format\": 1, \"reciters\": [7]}", 0},
        ManifestText{"formatTwo", "{\"format\": 2, \"reciters\": []}", 0},
        ManifestText{"noReciters", "{\"format\": 1}", 0}, ManifestText{"notAnObject", "[1]", 0},
        ManifestText{"notJson", "{\"format\": 1,", 0}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

#undef NORVEX_ENTRY
#undef NORVEX_SHA

}  // namespace
}  // namespace norvex
