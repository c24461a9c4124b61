/*
 * Checks that export and restore are inverse to each other, on a database with rows in every
 * backup table. One test restores into an empty database and compares tables, settings and a
 * second export with the first; the other restores a document into the database it came from and
 * expects the rows to stay as they were. Both rely on tableContent, which reads a table in the
 * order given by naturalOrder, so that differing local ids do not matter.
 */
#include "backup_test_support.h"

#include "fixtures/db/backup_fixture.h"

namespace norvex::testing {
namespace {

using BackupRoundTrip = BackupTest;

// The order of a table's rows by its natural key.
QString naturalOrder(const QString& table) {
    // Tables not listed sort by uuid. A table without that column has to be listed here, or its
    // query fails.
    static const QHash<QString, QString> orders{
        {"bookmark_sets", "kind, name, surah, ayah"},
        {"reading_positions", "id"},
        {"recitation_verse", "session, verse"},
        {"recitation_word", "session, verse, word"},
        {"tasbih_day", "day, dhikr, device"},
        {"prayer_log", "day, prayer"},
        {"qada_count", "prayer"},
    };
    return orders.value(table, QStringLiteral("uuid"));
}

// Every row of a table with each column's value and storage class, "id" left out but for the
// reading position.
sql::ResultRows tableContent(const UserDatabase& db, const QString& table) {
    // Each column is selected twice, as its value and as its typeof, so that a real 1.0 that came
    // back as the integer 1 is noticed.
    QStringList selected;
    for (const sql::ResultRow& column :
         awaitFuture(db.customSelect(QLatin1String("PRAGMA table_info(\"") + table + QLatin1String("\")")))) {
        const QString name = column.text(u"name");
        if (name == QLatin1String("id") && table != QLatin1String("reading_positions")) continue;
        selected << QLatin1Char('"') + name + QLatin1Char('"')
                 << QLatin1String("typeof(\"") + name + QLatin1String("\")");
    }
    return awaitFuture(db.customSelect(QLatin1String("SELECT ") + selected.join(QLatin1String(", ")) +
                                       QLatin1String(" FROM \"") + table + QLatin1String("\" ORDER BY ") +
                                       naturalOrder(table)));
}

// Removes the two members that may rightly differ: the moment of the export, and the consent that
// a restore leaves out. Both exports must have been made with a store, since settings is edited
// here.
Json withoutTimeAndConsent(const QString& text) {
    Json doc = Json::parse(text.toStdString());
    doc.erase("createdAt");
    doc["settings"].erase("settings.crashReportsOptIn");
    return doc;
}

TEST_F(BackupRoundTrip, EveryBackupTableSurvivesExportAndRestoreIntoAnEmptyDatabase) {
    auto source = freshDatabase();
    fillEveryBackupTable(*source);
    auto sourcePrefs = backupFixturePrefs();
    const QString first = exportOf(*source, sourcePrefs.get());

    auto target = freshDatabase();
    PreferenceStore targetPrefs;
    const BackupResult result = restoreInto(*target, &targetPrefs, first);
    qint64 rowsInSource = 0;
    for (const QString& table : backupTables()) {
        const sql::ResultRows expected = tableContent(*source, table);
        // Two empty tables would compare as equal and prove nothing, so a table that the fixture
        // does not fill stops the test.
        ASSERT_FALSE(expected.isEmpty()) << table.toStdString();
        rowsInSource += expected.size();
        const sql::ResultRows restored = tableContent(*target, table);
        // Must stop the test on a mismatch, because the loop below indexes restored up to the size
        // of expected.
        ASSERT_EQ(restored.size(), expected.size()) << table.toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(restored[i].values(), expected[i].values()) << table.toStdString() << " row " << i;
    }
    EXPECT_EQ(result.added, rowsInSource);
    // The fixture exports ten settings; without the consent, nine remain to be written.
    EXPECT_EQ(result.updated, 0);
    // Every backed-up setting but the crash-report consent, which stays with its device.
    EXPECT_EQ(result.settings, 9);
    EXPECT_FALSE(targetPrefs.containsKey(QStringLiteral("settings.crashReportsOptIn")));
    EXPECT_EQ(targetPrefs.get(QStringLiteral("settings.playbackSpeed")), std::optional<PrefValue>(PrefValue(1.0)));

    const QString second = exportOf(*target, &targetPrefs);
    // Compared as text so that member order and the spelling of numbers count too; as Json values,
    // 1 and 1.0 would be equal.
    EXPECT_EQ(dumpJson(withoutTimeAndConsent(second)), dumpJson(withoutTimeAndConsent(first)));
}

TEST_F(BackupRoundTrip, RestoringTheSameDocumentChangesNothing) {
    auto db = freshDatabase();
    fillEveryBackupTable(*db);
    auto prefs = backupFixturePrefs();
    const QString text = exportOf(*db, prefs.get());
    // Taken before the restore, in the order of backupTables, so that index i names the same table
    // in the loop below.
    QList<sql::ResultRows> before;
    for (const QString& table : backupTables()) before.append(tableContent(*db, table));

    // Rows with an equal updated_at are kept, so neither row count moves. Settings carry no time
    // to compare, so all nine are written again and counted.
    EXPECT_EQ(restoreInto(*db, prefs.get(), text), (BackupResult{0, 0, 9}));
    for (qsizetype i = 0; i < backupTables().size(); ++i)
        EXPECT_EQ(tableContent(*db, backupTables()[i]), before[i]) << backupTables()[i].toStdString();
}

}  // namespace
}  // namespace norvex::testing
