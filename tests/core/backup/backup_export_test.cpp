/*
 * Checks what an export writes, both as parsed Json and as raw text, because parsing discards the
 * layout and the spelling of numbers. The database tests start from freshDatabase, fill it where
 * rows are needed and hand it to exportOf, whose text is then parsed for order, kinds and values.
 * The preference store is a separate, optional input that feeds the settings member. The last test
 * needs no database and covers the time format alone.
 */
#include "backup_test_support.h"

#include "fixtures/db/backup_fixture.h"

#include <QRegularExpression>

namespace norvex::testing {
namespace {

using BackupExport = BackupTest;

// Names come back in the object's own order. The expected "app", "format", "schema", "createdAt"
// is not alphabetical, so these comparisons hold only while Json keeps insertion order.
std::vector<std::string> memberNames(const Json& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

// Returns a reference into doc, so doc must outlive the result. The first match wins, and a
// missing row throws with its uuid instead of giving the caller something empty to compare.
const Json& onlyRow(const Json& doc, const char* table, const char* uuid) {
    for (const Json& row : doc["tables"][table])
        if (row.contains("uuid") && row["uuid"] == uuid) return row;
    throw std::runtime_error(std::string("no row ") + uuid);
}

TEST_F(BackupExport, AnEmptyDatabaseListsEveryTableInOrderAndTheHeaderFirst) {
    auto db = freshDatabase();
    PreferenceStore prefs;
    const QString text = exportOf(*db, &prefs);
    const Json doc = Json::parse(text.toStdString());
    EXPECT_EQ(memberNames(doc),
              (std::vector<std::string>{"app", "format", "schema", "createdAt", "tables", "settings"}));
    EXPECT_EQ(doc["app"], "norvex");
    // Checked apart from the value because Json compares 1.0 and 1 as equal, while the restore
    // refuses a format written as 1.0.
    EXPECT_TRUE(doc["format"].is_number_integer());
    EXPECT_EQ(doc["format"], 1);
    EXPECT_EQ(doc["schema"], 12);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?Z$)"))
                    .match(jsonString(doc["createdAt"]))
                    .hasMatch());
    std::vector<std::string> expected;
    for (const QString& table : backupTables()) expected.push_back(table.toStdString());
    EXPECT_EQ(memberNames(doc["tables"]), expected);
    for (const Json& rows : doc["tables"]) EXPECT_EQ(rows, Json::array());
    // One space a level, one member a line, empty containers on their line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\n \"app\": \"norvex\",\n \"format\": 1,\n")));
    // Two spaces here, since a table sits one level below "tables"; the closing check below also
    // pins that no newline follows the last brace.
    EXPECT_TRUE(text.contains(QStringLiteral("\n  \"bookmark_sets\": [],\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" \"settings\": {}\n}")));
}

TEST_F(BackupExport, WithoutAPreferenceStoreThereIsNoSettingsMember) {
    auto db = freshDatabase();
    const Json doc = Json::parse(exportOf(*db, nullptr).toStdString());
    EXPECT_FALSE(doc.contains("settings"));
    // With settings left out, "tables" moves to the end, so no null or empty member takes its
    // place.
    EXPECT_EQ(memberNames(doc).back(), "tables");
}

TEST_F(BackupExport, RowsHoldTheStoredValuesInColumnOrderWithoutTheLocalId) {
    auto db = freshDatabase();
    fillEveryBackupTable(*db);
    const QString text = exportOf(*db, nullptr);
    const Json doc = Json::parse(text.toStdString());

    // The reading position keeps its id; every other row loses it but keeps its uuid.
    const Json& position = doc["tables"]["reading_positions"].at(0);
    EXPECT_EQ(memberNames(position),
              (std::vector<std::string>{"id", "edition", "view", "surah", "ayah", "page", "updated_at"}));
    EXPECT_EQ(position["id"], 1);
    for (const QString& table : backupTables()) {
        // Skipped because this table has a single fixed row whose id is part of its data, as the
        // check above shows.
        if (table == QLatin1String("reading_positions")) continue;
        for (const Json& row : doc["tables"][table.toStdString()])
            EXPECT_FALSE(row.contains("id")) << table.toStdString();
    }
    const Json& khatma = onlyRow(doc, "khatma", "k-1");
    EXPECT_EQ(memberNames(khatma).front(), "uuid");
    // The exact count makes a column that is added to or lost from the export show up here, even
    // if no value check mentions it.
    EXPECT_EQ(memberNames(khatma).size(), 29u);

    // Value kinds as stored: reals keep their point, a whole real too; large integers exact; a
    // date-time is its stored seconds; a flag is 0 or 1; nulls stay null; Arabic text as written.
    EXPECT_TRUE(khatma["daily_portion"].is_number_float());
    EXPECT_EQ(khatma["daily_portion"].get<double>(), 20.5);
    EXPECT_TRUE(khatma["daily_weight"].is_number_float());
    EXPECT_TRUE(text.contains(QStringLiteral("\"daily_weight\": 3.0,")));
    EXPECT_EQ(khatma["updated_at"], 1767225900);
    EXPECT_EQ(khatma["is_primary"], 1);
    EXPECT_TRUE(khatma["deleted_at"].is_null());
    EXPECT_EQ(jsonString(khatma["title"]), QStringLiteral("خَتْمَةُ رَمَضَان"));
    // This is 2^53 + 1, the first whole number a double cannot hold: passing through one would
    // give 9007199254740992.
    EXPECT_EQ(onlyRow(doc, "tasbih_dhikr", "td-1")["target"].get<qint64>(), 9007199254740993LL);
    EXPECT_TRUE(onlyRow(doc, "tasbih_dhikr", "td-2")["target"].is_null());

    // A soft-deleted row is exported like any other.
    EXPECT_EQ(onlyRow(doc, "khatma", "k-2")["deleted_at"], 1767226001);
    // Tables outside a backup never appear.
    EXPECT_FALSE(doc["tables"].contains("daily_stat"));
    EXPECT_FALSE(doc["tables"].contains("qibla_place"));
    EXPECT_FALSE(doc["tables"].contains("outbox"));
}

TEST_F(BackupExport, SettingsAreTheAllowedKeysInTheStoresOrderWithTheirKinds) {
    auto db = freshDatabase();
    auto prefs = backupFixturePrefs();
    const QString text = exportOf(*db, prefs.get());
    const Json settings = Json::parse(text.toStdString())["settings"];
    EXPECT_EQ(
        memberNames(settings),
        (std::vector<std::string>{"settings.edition", "settings.playbackSpeed", "settings.tafsirFontScale",
                                  "settings.repeat", "settings.keepScreenOn", "settings.crashReportsOptIn",
                                  "settings.underVerse", "tasmee.mode", "habits.streakNotes", "tasmee.toastSeconds"}));
    EXPECT_EQ(settings["settings.edition"], "warsh");
    EXPECT_TRUE(settings["settings.playbackSpeed"].is_number_float());
    // A whole real must keep its ".0" in the text, or a restore would read the speed back as an
    // integer, the kind that settings.repeat has.
    EXPECT_TRUE(text.contains(QStringLiteral("\"settings.playbackSpeed\": 1.0,")));
    EXPECT_TRUE(settings["settings.repeat"].is_number_integer());
    EXPECT_EQ(settings["settings.keepScreenOn"], true);
    EXPECT_EQ(settings["settings.underVerse"], Json::array({"20", "131"}));
    EXPECT_EQ(settings["habits.streakNotes"], Json::array());
}

TEST_F(BackupExport, AValueOfRawBytesFailsNamingItsTable) {
    auto db = freshDatabase();
    // SQLite keeps a blob as a blob even in a text column, so x'00ff' reaches the export as raw
    // bytes, which JSON has no value for.
    execute(*db, QStringLiteral("INSERT INTO \"reflection\" (\"uuid\", \"updated_at\", \"surah\", \"ayah\", \"text\", "
                                "\"created_at\") VALUES ('r', 1, 1, 1, x'00ff', 1)"));
    try {
        (void)exportOf(*db, nullptr);
        // FAIL returns from the test at once. An exception of another type passes the catch below
        // and fails the test as well.
        FAIL() << "the export did not fail";
    } catch (const StateError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("reflection"))) << error.what();
    }
}

TEST(BackupTime, MillisecondsAlwaysAndMicrosecondsOnlyWhenThereAreAny) {
    using namespace std::chrono;
    const sys_days day = sys_days{2026y / March / 1};
    // The fraction has three digits unless microseconds remain: 123 ms gives .123, while 40 us
    // gives .000040 with its leading zeros. The 1969 case lies 3599.5 seconds before the epoch,
    // where rounding toward zero would pick second 23:00:01 and leave a negative fraction;
    // rounding down gives 23:00:00 and .500.
    const struct {
        system_clock::time_point time;
        const char* text;
    } cases[] = {
        {system_clock::time_point(day), "2026-03-01T00:00:00.000Z"},
        {day + 9h + 5min + 7s + 123ms, "2026-03-01T09:05:07.123Z"},
        {day + 23h + 59min + 59s + 999999us, "2026-03-01T23:59:59.999999Z"},
        {day + 1s + 40us, "2026-03-01T00:00:01.000040Z"},
        {system_clock::time_point(sys_days{1969y / December / 31} + 23h + 500ms), "1969-12-31T23:00:00.500Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(backupTimeText(c.time), QString::fromLatin1(c.text));
}

}  // namespace
}  // namespace norvex::testing
