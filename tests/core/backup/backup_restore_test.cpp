/*
 * Checks how a backup document is merged into a database and a preference store that may already
 * hold data. A restore first refuses text that is no usable backup, then merges the rows in one
 * transaction, and writes settings only once the rows have succeeded. The parameterized suite
 * drives the merge of a single row directly, while the other tests go through restoreInto or
 * restoreSettings and read the tables, the outbox and the store afterwards. BackupResult carries
 * the rows added, the rows updated and the settings written, in that order.
 */
#include "backup_test_support.h"

#include "fixtures/db/backup_fixture.h"

#include <QSignalSpy>

namespace norvex::testing {
namespace {

using BackupRestore = BackupTest;

// The fallback text cannot equal an expected "BackupException: ..." string, so a run that does not
// throw fails the comparison with a readable value. Other exception types are not caught and fail
// the test by themselves.
QString exceptionOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const BackupException& error) {
        return error.toText();
    }
    return QStringLiteral("(no BackupException)");
}

TEST_F(BackupRestore, RefusesWhatIsNoBackupInOrderAndWritesNothing) {
    // A valid row and a valid setting, spliced into the cases with a bad format. If such a
    // document were written before it was refused, the counts after the loop would show it.
    const std::string row = R"("tables": {"memorization": [{"uuid": "m", "updated_at": 1, "unit": "page",
        "ref": "1", "strength": 1}]}, "settings": {"settings.edition": "warsh"})";
    // Only an integer is accepted as the format, so "1" and 1.0 get the same message as 2. The
    // value 18446744073709551615 is 2^64 - 1, which would become -1 if forced into a signed 64-bit
    // integer and could then pass for an old format. Text that does not parse is reported first,
    // then a wrong shape or product, then the version.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "not JSON"},
        {"{\"app\": \"norvex\",", "not JSON"},
        {"[1, 2]", "not a Norvex backup"},
        {"\"norvex\"", "not a Norvex backup"},
        {R"({"format": 1, "tables": {}})", "not a Norvex backup"},
        {R"({"app": "Norvex", "format": 1, "tables": {}})", "not a Norvex backup"},
        {R"({"app": "norvex", "format": 1, "tables": []})", "not a Norvex backup"},
        // The product is checked before the version.
        {R"({"app": "other", "format": 9, "tables": {}})", "not a Norvex backup"},
        {"{\"app\": \"norvex\", " + row + "}", "made by a newer version"},
        {"{\"app\": \"norvex\", \"format\": \"1\", " + row + "}", "made by a newer version"},
        {"{\"app\": \"norvex\", \"format\": 1.0, " + row + "}", "made by a newer version"},
        {"{\"app\": \"norvex\", \"format\": 2, " + row + "}", "made by a newer version"},
        {"{\"app\": \"norvex\", \"format\": 18446744073709551615, " + row + "}", "made by a newer version"},
    };
    // One database and one store serve all cases, so the checks after the loop cover every refusal
    // together.
    auto db = freshDatabase();
    PreferenceStore prefs;
    for (const auto& c : cases) {
        const QString text = QString::fromStdString(c.text);
        EXPECT_EQ(exceptionOf([&] { (void)restoreInto(*db, &prefs, text); }),
                  QStringLiteral("BackupException: ") + QString::fromLatin1(c.message))
            << c.text;
    }
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM \"memorization\"")), 0);
    EXPECT_TRUE(prefs.keys().isEmpty());
    // An older format is read.
    EXPECT_EQ(restoreInto(*db, &prefs, QString::fromStdString("{\"app\": \"norvex\", \"format\": 0, " + row + "}")),
              (BackupResult{1, 0, 1}));
}

// One local row, one document row: what the merge made of it.
struct MergeCase {
    // Becomes the end of the test's name, as in
    // BackupRestore/BackupMerge.MatchesByTheNaturalKeyAndTakesOnlyNewerRows/KhatmaAdded.
    // GoogleTest therefore needs it to be unique and free of spaces and punctuation.
    const char* name;
    const char* local;  // SQL run first (may be empty)
    const char* table;
    const char* row;  // the document's row
    // What mergeRow must report: added for a new row, updated for a newer one that replaced local
    // values, kept when nothing was written, whether the local row won or the document's row was
    // unusable.
    Backup::Merge outcome;
    // Written with aggregates such as count and max, so that it yields exactly one row even when
    // the table is empty.
    const char* check;  // a query that must answer 1 afterwards
};

// Joins the database fixture with GoogleTest's parameter access, so each MergeCase runs as a test
// of its own with its own fresh database.
class BackupMerge : public BackupTest, public ::testing::WithParamInterface<MergeCase> {};

// Calls mergeRow without the document checks around it, because a BackupResult has no count for
// kept rows and could not tell a skipped row from one that was not looked at. The outcome and the
// table's content are both checked, so a merge that reports one thing and writes another fails.
TEST_P(BackupMerge, MatchesByTheNaturalKeyAndTakesOnlyNewerRows) {
    const MergeCase& c = GetParam();
    auto db = freshDatabase();
    // An empty string means that the case starts without a local row.
    if (*c.local) execute(*db, QString::fromUtf8(c.local));
    const Json row = Json::parse(c.row);
    const QString table = QString::fromLatin1(c.table);
    // The columns are read on the same connection and inside the same transaction as the merge, so
    // they describe the very table the row is written to.
    const Backup::Merge outcome = awaitFuture(db->transaction([&](sql::SqliteConnection& connection) {
        return Backup::mergeRow(connection, table, Backup::columnsOf(connection, table), row);
    }));
    // Compared as integers so that a failure prints plain numbers for the two outcomes.
    EXPECT_EQ(int(outcome), int(c.outcome));
    EXPECT_EQ(scalar(*db, QString::fromUtf8(c.check)), 1) << c.check;
}

// Keys differ by table: khatma uses uuid, prayer_log day and prayer, qada_count prayer,
// bookmark_sets the kind if set, otherwise name, surah and ayah. A missing device in tasbih_day
// counts as '', so of two rows with count 1 only that one becomes 9 and the sum is 10. In an
// integer column 2.0 passes as 2, while 1.9 skips the row. In the last case the key (d2, fajr)
// finds no local row, so the row counts as new, but its uuid 'p' is taken and nothing is written.
INSTANTIATE_TEST_SUITE_P(
    BackupRestore, BackupMerge,
    ::testing::Values(
        MergeCase{"KhatmaWithoutUuid", "", "khatma",
                  R"({"updated_at": 1, "title": "t", "edition": "hafs", "start_date": "a", "target_date": "b",
                      "created_at": 1})",
                  Backup::Merge::kept, "SELECT count(*) = 0 FROM khatma"},
        MergeCase{"KhatmaAdded", "", "khatma",
                  R"({"uuid": "k", "updated_at": 1, "title": "t", "edition": "hafs", "start_date": "a",
                      "target_date": "b", "created_at": 1, "id": 77})",
                  Backup::Merge::added, "SELECT count(*) = 1 AND max(id) = 1 FROM khatma WHERE uuid = 'k'"},
        MergeCase{
            "PrayerLogByDayAndPrayerKeepsTheLocalUuid",
            "INSERT INTO prayer_log (uuid, updated_at, day, prayer, how) VALUES ('local', 5, 'd', 'fajr', 'late')",
            "prayer_log", R"({"uuid": "other", "updated_at": 6, "day": "d", "prayer": "fajr", "how": "onTime"})",
            Backup::Merge::updated,
            "SELECT count(*) = 1 AND max(uuid) = 'local' AND max(how) = 'onTime' FROM prayer_log"},
        MergeCase{"EqualTimeKeepsTheLocalRow",
                  "INSERT INTO prayer_log (uuid, updated_at, day, prayer, how) VALUES ('u', 5, 'd', 'fajr', 'late')",
                  "prayer_log", R"({"uuid": "u", "updated_at": 5, "day": "d", "prayer": "fajr", "how": "onTime"})",
                  Backup::Merge::kept, "SELECT max(how) = 'late' FROM prayer_log"},
        MergeCase{"OlderTimeKeepsTheLocalRow",
                  "INSERT INTO prayer_log (uuid, updated_at, day, prayer, how) VALUES ('u', 5, 'd', 'fajr', 'late')",
                  "prayer_log", R"({"uuid": "u", "updated_at": 4, "day": "d", "prayer": "fajr", "how": "onTime"})",
                  Backup::Merge::kept, "SELECT max(how) = 'late' FROM prayer_log"},
        MergeCase{"ATimeThatIsNoNumberKeepsTheLocalRow",
                  "INSERT INTO qada_count (uuid, updated_at, prayer, count) VALUES ('u', 5, 'fajr', 2)", "qada_count",
                  R"({"uuid": "u", "updated_at": "9", "prayer": "fajr", "count": 9})", Backup::Merge::kept,
                  "SELECT max(count) = 2 FROM qada_count"},
        MergeCase{"ANewerSoftDeletionIsTakenAndTheUuidKept",
                  "INSERT INTO qada_count (uuid, updated_at, prayer, count) VALUES ('u', 5, 'fajr', 2)", "qada_count",
                  R"({"uuid": "v", "updated_at": 6, "deleted_at": 6, "prayer": "fajr", "count": 3})",
                  Backup::Merge::updated,
                  "SELECT max(count) = 3 AND max(deleted_at) = 6 AND max(uuid) = 'u' FROM qada_count"},
        MergeCase{"DhikrDayWithoutDeviceIsThisDevicesRow",
                  "INSERT INTO tasbih_day (day, dhikr, count, updated_at, device) VALUES ('d', 'x', 1, 5, ''), "
                  "('d', 'x', 1, 5, 'tablet')",
                  "tasbih_day", R"({"day": "d", "dhikr": "x", "count": 9, "updated_at": 6})", Backup::Merge::updated,
                  "SELECT sum(count) = 10 AND max(CASE WHEN device = '' THEN count END) = 9 FROM tasbih_day"},
        MergeCase{"AFixedMarkMatchesByKindWhateverItsName",
                  "INSERT INTO bookmark_sets (name, color, surah, ayah, page, updated_at, kind) VALUES "
                  "('old', 1, 1, 1, 1, 5, 'hifz')",
                  "bookmark_sets",
                  R"({"name": "new", "color": 2, "surah": 2, "ayah": 3, "page": 4, "updated_at": 6, "kind": "hifz"})",
                  Backup::Merge::updated, "SELECT count(*) = 1 AND max(name) = 'new' FROM bookmark_sets"},
        MergeCase{"ANamedBookmarkMatchesByNameAndPlace",
                  "INSERT INTO bookmark_sets (name, color, surah, ayah, page, updated_at) VALUES ('n', 1, 2, 3, 4, 5)",
                  "bookmark_sets",
                  R"({"name": "n", "color": 9, "surah": 2.0, "ayah": 3, "page": 4, "updated_at": 6, "kind": null})",
                  Backup::Merge::updated, "SELECT count(*) = 1 AND max(color) = 9 FROM bookmark_sets"},
        MergeCase{"ANamedBookmarkElsewhereIsAdded",
                  "INSERT INTO bookmark_sets (name, color, surah, ayah, page, updated_at) VALUES ('n', 1, 2, 3, 4, 5)",
                  "bookmark_sets", R"({"name": "n", "color": 9, "surah": 2, "ayah": 4, "page": 4, "updated_at": 6})",
                  Backup::Merge::added, "SELECT count(*) = 2 FROM bookmark_sets"},
        MergeCase{"ABookmarkWithoutPlaceHasNoKey", "", "bookmark_sets",
                  R"({"name": "n", "color": 9, "surah": "2", "ayah": 4, "page": 4, "updated_at": 6})",
                  Backup::Merge::kept, "SELECT count(*) = 0 FROM bookmark_sets"},
        MergeCase{"AFractionInAnIntegerColumnSkipsTheRow", "", "recitation_word",
                  R"({"session": "s", "verse": 1.9, "word": 2, "kind": "skipped", "at": 9})", Backup::Merge::kept,
                  "SELECT count(*) = 0 FROM recitation_word"},
        MergeCase{"AVerseWithoutASessionTextHasNoKey", "", "recitation_verse", R"({"session": 3, "verse": 1, "at": 1})",
                  Backup::Merge::kept, "SELECT count(*) = 0 FROM recitation_verse"},
        MergeCase{"AQadaCountWithoutPrayerHasNoKeyEvenWithAUuid", "", "qada_count",
                  R"({"uuid": "q", "updated_at": 1, "count": 2})", Backup::Merge::kept,
                  "SELECT count(*) = 0 FROM qada_count"},
        MergeCase{"TheReadingPositionIsAlwaysRowOne", "", "reading_positions",
                  R"({"id": 5, "edition": "hafs", "view": "page", "surah": 2, "ayah": 1, "page": 2, "updated_at": 1})",
                  Backup::Merge::added, "SELECT count(*) = 1 AND max(id) = 1 FROM reading_positions"},
        MergeCase{"TheReadingPositionUpdatesRowOne",
                  "INSERT INTO reading_positions VALUES (1, 'hafs', 'page', 1, 1, 1, 5)", "reading_positions",
                  R"({"id": 3, "edition": "warsh", "view": "page", "surah": 2, "ayah": 1, "page": 2, "updated_at": 6})",
                  Backup::Merge::updated,
                  "SELECT count(*) = 1 AND max(id) = 1 AND max(edition) = 'warsh' FROM reading_positions"},
        MergeCase{"AFlagOrListIsDroppedAndTheRowStillAdded", "", "memorization",
                  R"({"uuid": "m", "updated_at": 1, "deleted_at": true, "unit": "page", "ref": "1", "strength": 2,
                      "extra": 1, "pauses": [1]})",
                  Backup::Merge::added, "SELECT count(*) = 1 AND max(deleted_at) IS NULL FROM memorization"},
        MergeCase{"ARequiredColumnHeldAsAFlagSkipsTheRow", "", "memorization",
                  R"({"uuid": "m", "updated_at": 1, "unit": "page", "ref": true, "strength": 2})", Backup::Merge::kept,
                  "SELECT count(*) = 0 FROM memorization"},
        MergeCase{"ARequiredColumnNullSkipsTheRow", "", "memorization",
                  R"({"uuid": "m", "updated_at": 1, "unit": "page", "ref": null, "strength": 2})", Backup::Merge::kept,
                  "SELECT count(*) = 0 FROM memorization"},
        MergeCase{"ANullWhereTheColumnHasADefaultTakesTheDefault", "", "tasbih_dhikr",
                  R"({"uuid": "t", "updated_at": 1, "body": "b", "sort_order": null})", Backup::Merge::added,
                  "SELECT max(sort_order) = 0 FROM tasbih_dhikr"},
        MergeCase{"AValueOfAnotherKindThanItsColumnSkipsTheRow", "", "memorization",
                  R"({"uuid": "m", "updated_at": 1, "unit": "page", "ref": "1", "strength": "strong"})",
                  Backup::Merge::kept, "SELECT count(*) = 0 FROM memorization"},
        MergeCase{"AnIntegerBeyondSixtyFourBitsIsARealNeverWrapped", "", "srs_item",
                  R"({"uuid": "s", "updated_at": 1, "unit": "page", "from_ref": "1", "to_ref": "1",
                      "stability": 18446744073709551615, "difficulty": 1, "due_at": 1})",
                  Backup::Merge::added,
                  "SELECT typeof(stability) = 'real' AND stability > 1.8e19 AND typeof(difficulty) = 'real' FROM "
                  "srs_item"},
        MergeCase{"AnIntegerBeyondSixtyFourBitsInAnIntegerColumnSkipsTheRow", "", "memorization",
                  R"({"uuid": "m", "updated_at": 1, "unit": "page", "ref": "1", "strength": 18446744073709551615})",
                  Backup::Merge::kept, "SELECT count(*) = 0 FROM memorization"},
        // A restore never deletes: a new row clashing with a local one on another unique column
        // is not written, and the local row stays as it was.
        MergeCase{"AClashOnAnotherUniqueColumnKeepsTheLocalRow",
                  "INSERT INTO prayer_log (uuid, updated_at, day, prayer, how) VALUES ('p', 5, 'd1', 'fajr', 'late')",
                  "prayer_log", R"({"uuid": "p", "updated_at": 9, "day": "d2", "prayer": "fajr", "how": "onTime"})",
                  Backup::Merge::kept,
                  "SELECT count(*) = 1 AND max(day) = 'd1' AND max(how) = 'late' FROM prayer_log"}),
    [](const ::testing::TestParamInfo<MergeCase>& param) { return std::string(param.param.name); });

TEST_F(BackupRestore, MergedRowsOfTheOutboxTablesAreRecordedWithTheirDeletion) {
    auto source = freshDatabase();
    fillEveryBackupTable(*source);
    const QString text = exportOf(*source, nullptr);
    auto db = freshDatabase();
    (void)restoreInto(*db, nullptr, text);

    // Spelled out here instead of being derived from isBackupOutboxTable, so that adding or
    // removing an outbox table has to be a deliberate change in both places.
    const QSet<QString> outboxTables{"khatma",          "khatma_log",        "khatma_pause", "session_attribution",
                                     "reading_session", "listening_session", "reflection",   "srs_item",
                                     "memorization"};
    for (const QString& table : backupTables()) {
        EXPECT_EQ(isBackupOutboxTable(table), outboxTables.contains(table)) << table.toStdString();
        // The target starts empty, so each source row is added once and must leave exactly one
        // entry; tables outside the set must leave none.
        const qint64 entries =
            scalar(*db, QStringLiteral("SELECT count(*) FROM outbox WHERE table_name = ?"), {sql::SqlValue(table)});
        // A table name cannot be bound as a parameter the way the value above is, so it is quoted
        // into the statement.
        const qint64 rowCount = scalar(*db, QLatin1String("SELECT count(*) FROM \"") + table + QLatin1Char('"'));
        EXPECT_EQ(entries, outboxTables.contains(table) ? rowCount : 0) << table.toStdString();
        if (!outboxTables.contains(table)) continue;
        // The op follows the row's deletion time; the payload is the row's record.
        const sql::ResultRows mismatched =
            rows(*db,
                 QLatin1String("SELECT o.row_id FROM outbox o JOIN \"") + table +
                     QLatin1String("\" t ON t.uuid = o.row_id WHERE o.table_name = ? AND o.op != CASE WHEN "
                                   "t.deleted_at IS NULL THEN 'upsert' ELSE 'delete' END"),
                 {sql::SqlValue(table)});
        // The query selects only entries whose op disagrees with the row's deleted_at, so an empty
        // result means that deleted rows were recorded as 'delete' and the others as 'upsert'.
        EXPECT_TRUE(mismatched.isEmpty()) << table.toStdString();
    }
    const Json payload = Json::parse(rows(*db, QStringLiteral("SELECT payload FROM outbox WHERE row_id = 'k-2'"))
                                         .first()
                                         .text(u"payload")
                                         .toStdString());
    EXPECT_EQ(payload["uuid"], "k-2");
    // The payload holds milliseconds under a camel-case name, while the column holds seconds:
    // 1767226001 * 1000 = 1767226001000.
    EXPECT_EQ(payload["deletedAt"], 1767226001000LL);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM outbox WHERE row_id = 'k-2' AND op = 'delete'")), 1);

    // Restoring again changes nothing and records nothing new.
    execute(*db, QStringLiteral("DELETE FROM outbox"));
    // Each row now meets a local one with the same updated_at, and equal times keep the local row.
    // The outbox was emptied first, so a single entry recorded by this second run would show in
    // the count below.
    EXPECT_EQ(restoreInto(*db, nullptr, text), (BackupResult{0, 0, 0}));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM outbox")), 0);
}

TEST_F(BackupRestore, AnnouncesEveryUserTableAfterTheCommit) {
    auto db = freshDatabase();
    (void)scalar(*db, QStringLiteral("SELECT 1"));
    QSet<QString> announced;
    // The tables are collected into one set because the changes may arrive in more than one
    // signal.
    QObject::connect(db->tableUpdates().get(), &sql::TableUpdates::tablesChanged,
                     [&](const QSet<QString>& tables) { announced.unite(tables); });
    (void)restoreInto(*db, nullptr, document(Json::object()));
    // The signal may be delivered only when events are processed, so the test spins until it
    // arrives. The document holds no rows at all, and tables that are not part of a backup, such
    // as daily_stat and outbox, are still expected: the announcement does not depend on what was
    // merged.
    ASSERT_TRUE(spinUntil([&] { return announced.contains(QStringLiteral("qibla_spot")); }));
    for (const char* table : {"bookmark_sets", "khatma", "daily_stat", "outbox", "qada_count"})
        EXPECT_TRUE(announced.contains(QString::fromLatin1(table))) << table;
}

TEST_F(BackupRestore, SettingsAreWrittenByTheirJsonKindAndOthersSkipped) {
    auto db = freshDatabase();
    PreferenceStore prefs;
    // Seven of the fourteen entries are written. Skipped by value are the integer above the signed
    // 64-bit range, the list that mixes a string with a number, the null and the object. Skipped
    // by key are "settings" without its dot, "sync.cloud.enabled" and the crash-report consent,
    // although their values are of usable kinds.
    const Json settings = Json::parse(R"({
        "settings.playbackSpeed": 1.0, "settings.repeat": 1, "settings.big": 18446744073709551615,
        "settings.keepScreenOn": false, "tasmee.mode": "test", "habits.streakNotes": ["a", "b"],
        "tasmee.last": [], "settings.mixed": ["a", 1], "settings.none": null, "settings.object": {"a": 1},
        "settings": 3, "sync.cloud.enabled": true, "settings.crashReportsOptIn": true, "app.whatsNewSeen": 4
    })");
    EXPECT_EQ(restoreInto(*db, &prefs, document(Json::object(), settings)), (BackupResult{0, 0, 7}));
    // Also pins the order: the store lists its keys as the document gave them, and an export
    // follows the store's order.
    EXPECT_EQ(prefs.keys(), (QStringList{"settings.playbackSpeed", "settings.repeat", "settings.keepScreenOn",
                                         "tasmee.mode", "habits.streakNotes", "tasmee.last", "app.whatsNewSeen"}));
    // The JSON spelling decides the stored type: 1.0 becomes a real and 1 a qint64, although the
    // two are numerically equal.
    EXPECT_EQ(prefs.get(QStringLiteral("settings.playbackSpeed")), std::optional<PrefValue>(PrefValue(1.0)));
    EXPECT_EQ(prefs.get(QStringLiteral("settings.repeat")), std::optional<PrefValue>(PrefValue(qint64(1))));
    EXPECT_EQ(prefs.get(QStringLiteral("settings.keepScreenOn")), std::optional<PrefValue>(PrefValue(false)));
    EXPECT_EQ(prefs.get(QStringLiteral("tasmee.mode")), std::optional<PrefValue>(PrefValue(QStringLiteral("test"))));
    EXPECT_EQ(prefs.getStringList(QStringLiteral("habits.streakNotes")), (QStringList{"a", "b"}));
    // The key list above already shows that the key exists, so this empty list is a stored value
    // and not a missing one.
    EXPECT_EQ(prefs.getStringList(QStringLiteral("tasmee.last")), QStringList());

    // The same call on its own, and without a store or an object nothing is written.
    EXPECT_EQ(awaitFuture(Backup(*db, &prefs).restoreSettings(Json::parse(R"({"settings.a": "x"})"))), 1);
    // An array is not an object of settings, so it counts as nothing to write and raises no error.
    // A null store in the next line is treated the same way.
    EXPECT_EQ(awaitFuture(Backup(*db, &prefs).restoreSettings(Json::array({1}))), 0);
    EXPECT_EQ(awaitFuture(Backup(*db, nullptr).restoreSettings(settings)), 0);
}

TEST_F(BackupRestore, ASettingTheStoreFailsToSaveIsNotCounted) {
    auto db = freshDatabase();
    // Opened on a file so that each change has to be saved; the writer replaced below then stands
    // for a disk that refuses.
    auto prefs = PreferenceStore::open(dir_.filePath(QStringLiteral("prefs.json")));
    prefs->replaceWriter(
        [](const QString&, const QByteArray&) { throw NorvexError(QStringLiteral("the disk is full")); });
    const Json settings = Json::parse(R"({"settings.a": 1, "settings.b": 2})");
    // Both saves fail, yet no exception leaves the restore. A failed setting lowers the count
    // only, unlike a failing row, which aborts everything.
    EXPECT_EQ(restoreInto(*db, prefs.get(), document(Json::object(), settings)).settings, 0);
}

TEST_F(BackupRestore, AFailingRowRollsBackEveryRowAndWritesNoSetting) {
    auto db = freshDatabase();
    PreferenceStore prefs;
    // The bookmark is valid by itself. The khatma row has all its required columns and usable
    // kinds, so the merge does not skip it, but SQLite rejects is_primary = 5 when the row is
    // written.
    const Json tables = Json::parse(R"({
        "bookmark_sets": [{"name": "n", "color": 1, "surah": 1, "ayah": 1, "page": 1, "updated_at": 1}],
        "khatma": [{"uuid": "k", "updated_at": 1, "title": "t", "edition": "hafs", "start_date": "a",
                    "target_date": "b", "created_at": 1, "is_primary": 5}]
    })");
    // This error must reach the caller. Only a clash on a unique column is turned into a kept row,
    // as the merge cases show; swallowing this one would commit half a backup.
    EXPECT_THROW((void)restoreInto(*db, &prefs, document(tables, Json{{"settings.edition", "warsh"}})),
                 sql::SqliteError);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM bookmark_sets")), 0);
    // Outbox entries share the transaction with their rows, so none may survive for a row that was
    // rolled back.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM outbox")), 0);
    // The store is outside the database transaction and could not be rolled back with it, which is
    // why settings have to wait until the rows have succeeded.
    EXPECT_TRUE(prefs.keys().isEmpty());
}

TEST_F(BackupRestore, TablesThatAreNoArrayAndRowsThatAreNoObjectAreSkipped) {
    auto db = freshDatabase();
    // Each skip is local: an object in place of the bookmark_sets array drops that table, and the
    // four odd items in qada_count do not stop the valid row after them.
    const Json tables = Json::parse(R"({
        "bookmark_sets": {"name": "n"}, "qada_count": [1, "x", null, [],
            {"uuid": "q", "updated_at": 1, "prayer": "fajr", "count": 2}], "outbox": [{"table_name": "x"}]
    })");
    EXPECT_EQ(restoreInto(*db, nullptr, document(tables)), (BackupResult{1, 0, 0}));
    // Zero proves that the document's own "outbox" was ignored, because the one row that was added
    // belongs to a table that records no entries.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM outbox")), 0);
}

}  // namespace
}  // namespace norvex::testing
