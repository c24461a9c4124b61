/*
 * Checks how a partly filled write object becomes an SQL row and how a row comes back as a struct.
 * A constexpr table and a constexpr companion tie struct members to columns; the tests insert
 * through them, read back, and compare the create text, the error messages, the JSON and the
 * printed form. Every test opens its own in-memory database, so rows never carry over, but the
 * counter behind generated uuids is shared by the whole process.
 */
#include "core/db/sql/companion.h"
#include "core/db/sql/table_info.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using sql::Value;

// A read-write table of the kind the user database declares: synchronisation columns with
// client defaults, an AUTOINCREMENT key, a boolean with an SQL default, a nullable text.
struct NoteRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString title;
    bool pinned = false;
    std::optional<QString> body;
    bool operator==(const NoteRow&) const = default;
};

// Every member starts absent, which is not the same as null. For a nullable column the inner
// optional carries the null: an untouched body is left out of the values, while
// `std::optional<QString>()` is present and stored as NULL.
struct NotesCompanion {
    Value<QString> uuid = {};
    Value<QDateTime> updatedAt = {};
    Value<std::optional<QDateTime>> deletedAt = {};
    Value<qint64> id = {};
    Value<QString> title = {};
    Value<bool> pinned = {};
    Value<std::optional<QString>> body = {};
};

// The column is UNIQUE, so each call must give a new text. The static counter runs on across
// tests, so a test may compare uuids with each other but not with a fixed number.
sql::SqlValue nextUuid() {
    static int counter = 0;
    return sql::SqlValue(QStringLiteral("uuid-%1").arg(++counter));
}
sql::SqlValue nowSeconds() {
    return sql::fromField(QDateTime::currentDateTime());
}

// Each column has an SQL name and a field name: `updated_at` appears in statements, `updatedAt` in
// JSON keys and integrity results. The order here is also the column order of the create text.
inline constexpr auto noteTableDecl =
    sql::table<NoteRow>(
        "note", "NoteRow", sql::col("uuid", "uuid", &NoteRow::uuid).unique().withClientDefault(&nextUuid),
        sql::col("updated_at", "updatedAt", &NoteRow::updatedAt).withClientDefault(&nowSeconds),
        sql::col("deleted_at", "deletedAt", &NoteRow::deletedAt),
        sql::col("id", "id", &NoteRow::id).primaryKeyAutoincrement(), sql::col("title", "title", &NoteRow::title),
        sql::col("pinned", "pinned", &NoteRow::pinned).withDefault("0"), sql::col("body", "body", &NoteRow::body))
        .withPrimaryKey({"id"});
// A broken declaration stops the build here, before any test can run.
static_assert(noteTableDecl.isValid());

// Members are given without names, in the order of the table's columns. Keep the two lists in
// step: uuid and title have the same type, so their types would not reveal a swap.
inline constexpr auto notesCompanionDecl = sql::companion<NotesCompanion>(
    noteTableDecl, "NotesCompanion", &NotesCompanion::uuid, &NotesCompanion::updatedAt, &NotesCompanion::deletedAt,
    &NotesCompanion::id, &NotesCompanion::title, &NotesCompanion::pinned, &NotesCompanion::body);

class CompanionTest : public ::testing::Test {
protected:
    // An in-memory database belongs to its connection, so the table has to be created through the
    // same connection that the test uses afterwards.
    void SetUp() override {
        connection_ = sql::SqliteConnection::open(QStringLiteral(":memory:"));
        connection_->executeScript(sql::tableInfo<noteTableDecl>().createTableSql());
    }
    // Sorting by the autoincrement key gives insertion order, so index 0 is the row inserted
    // first.
    QList<NoteRow> rows() { return sql::readAllRows(*connection_, noteTableDecl, QStringLiteral("id")); }
    std::unique_ptr<sql::SqliteConnection> connection_;
};

TEST_F(CompanionTest, CreateTextOfReadWriteColumns) {
    EXPECT_EQ(
        sql::tableInfo<noteTableDecl>().createTableSql(),
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"note\" (\"uuid\" TEXT NOT NULL UNIQUE, \"updated_at\" INTEGER NOT "
                       "NULL, \"deleted_at\" INTEGER NULL, \"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "\"title\" TEXT NOT NULL, \"pinned\" INTEGER NOT NULL DEFAULT 0 CHECK (\"pinned\" IN (0, 1)), "
                       "\"body\" TEXT NULL);"));
    // Only title is left as required: uuid and updatedAt have client defaults, deletedAt and body
    // may be null, id is assigned by SQLite and pinned has an SQL default.
    QStringList required;
    for (const auto& column : sql::tableInfo<noteTableDecl>().columns)
        if (column.requiredOnInsert) required.append(column.fieldName);
    EXPECT_EQ(required, QStringList{QStringLiteral("title")});
}

TEST_F(CompanionTest, InsertWithoutARequiredValueFailsAndWritesNothing) {
    try {
        sql::insertCompanion(*connection_, notesCompanionDecl, NotesCompanion{.body = std::optional<QString>()});
        FAIL() << "expected InvalidDataError";
    } catch (const sql::InvalidDataError& error) {
        EXPECT_TRUE(error.message().endsWith(QLatin1String("\ntitle: The value is required but absent.")))
            << error.what();
        EXPECT_TRUE(error.message().contains(QLatin1String("body: Value(null)"))) << error.what();
    }
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(CompanionTest, UpdateChecksOnlyPresentValues) {
    // The last argument is false for an update, so the absent title is not reported, though an
    // insert would fail on it.
    EXPECT_TRUE(sql::checkIntegrity(notesCompanionDecl, NotesCompanion{.pinned = true}, false).isEmpty());
    // A default-constructed QDateTime is null, so the value is present but not allowed in a NOT
    // NULL column.
    EXPECT_EQ(sql::checkIntegrity(notesCompanionDecl, NotesCompanion{.updatedAt = QDateTime()}, false),
              (sql::VerificationResult{{QStringLiteral("updatedAt"), sql::kNotNullableMessage}}));
}

TEST_F(CompanionTest, InsertFillsClientDefaultsAndLeavesSqlDefaultsToSqlite) {
    sql::insertCompanion(*connection_, notesCompanionDecl, NotesCompanion{.title = QStringLiteral("a")});
    sql::insertCompanion(*connection_, notesCompanionDecl, NotesCompanion{.title = QStringLiteral("b")});
    const QList<NoteRow> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    // Different uuids show that the client default runs once for each inserted row.
    EXPECT_NE(stored[0].uuid, stored[1].uuid);
    EXPECT_FALSE(stored[0].uuid.isEmpty());
    EXPECT_TRUE(stored[0].updatedAt.isValid());
    EXPECT_FALSE(stored[0].pinned);
    EXPECT_FALSE(stored[0].deletedAt.has_value());
}

TEST_F(CompanionTest, AbsentAndPresentNullAreTold) {
    const NotesCompanion companion{.title = QStringLiteral("t"), .body = std::optional<QString>()};
    const sql::ColumnValues values = sql::companionValues(notesCompanionDecl, companion);
    // Two of the seven members are present, and they come out in column order: title at 0, body at
    // 1.
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[1], (sql::ColumnValue{QStringLiteral("body"), sql::SqlValue()}));
    EXPECT_EQ(
        sql::companionToText(notesCompanionDecl, companion),
        QStringLiteral("NotesCompanion(uuid: Value.absent(), updatedAt: Value.absent(), deletedAt: Value.absent(), "
                       "id: Value.absent(), title: Value(t), pinned: Value.absent(), body: Value(null))"));
}

TEST_F(CompanionTest, BooleansAndDateTimesAreStoredAsTheyShouldBe) {
    // The 750 ms must be gone after reading back, because the column holds whole seconds. The
    // fraction is cut off; rounding would give 12:00:01.
    const QDateTime moment = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0, 750));
    sql::insertCompanion(
        *connection_, notesCompanionDecl,
        NotesCompanion{.uuid = QStringLiteral("u"), .updatedAt = moment, .title = QStringLiteral("t"), .pinned = true});
    const NoteRow row = rows().first();
    EXPECT_EQ(row.updatedAt, QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0, 0)));
    EXPECT_TRUE(row.pinned);
    const Json json = sql::rowToJson(noteTableDecl, row);
    // JSON carries milliseconds since the epoch, unlike the seconds in the column.
    EXPECT_EQ(json["updatedAt"].get<qint64>(), row.updatedAt.toMSecsSinceEpoch());
    EXPECT_EQ(json["pinned"], Json(true));
    EXPECT_TRUE(sql::rowToText(noteTableDecl, row).contains(QLatin1String("updatedAt: 2024-03-01 12:00:00.000")));
    // The CHECK in the create text refuses 2. It has to be switched off below before a 5 can be
    // stored at all.
    EXPECT_THROW(connection_->execute(QStringLiteral("UPDATE note SET pinned = 2")), sql::SqliteError);
    // Reading: any value other than 0 is true.
    connection_->execute(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    connection_->execute(QStringLiteral("UPDATE note SET pinned = 5"));
    EXPECT_TRUE(rows().first().pinned);
}

}  // namespace
}  // namespace norvex
