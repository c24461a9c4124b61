/*
 * Opens a temporary user database on a manual clock and wraps its asynchronous calls so that tests
 * can use plain SQL. `rows` and `exec` await the database, and the other helpers are built on
 * them, so each statement has finished when its helper returns. The clock is also installed
 * through a free function and cleared on destruction, so keep one instance alive at a time.
 */
#include "features/khatma/plan_store_support.h"

#include "core/db/user/user_defaults.h"

namespace norvex::testing {

PlanDatabase::PlanDatabase()
    : clock_(std::make_shared<ManualClock>(QDateTime(QDate(2024, 3, 10), QTime(21, 30), Qt::LocalTime))) {
    user_ = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir_.path()), clock_);
    setUserDatabaseClock(clock_);
}

PlanDatabase::~PlanDatabase() {
    // Closing is awaited here, while the temporary folder that holds the file still exists.
    await(user_->close());
    setUserDatabaseClock(nullptr);
}

sql::ResultRows PlanDatabase::rows(const QString& sql, const sql::SqlValues& binds) {
    return await(user_->customSelect(sql, binds));
}

qint64 PlanDatabase::scalar(const QString& sql, const sql::SqlValues& binds) {
    // The query must return at least one row with an integer in its first column; COUNT(*) does so
    // even for an empty table.
    return rows(sql, binds).first().values().at(0).integer();
}

void PlanDatabase::exec(const QString& sql, const sql::SqlValues& binds) {
    await(user_->customStatement(sql, binds));
}

qint64 PlanDatabase::count(const QString& table, const QString& where, const sql::SqlValues& binds) {
    // `table` and `where` become part of the SQL text, and only `binds` fill its ? marks. Both are
    // substituted in one pass, so a %1 inside `where` stays as written.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), binds);
}

QString PlanDatabase::outboxOp(const QString& entity, const QString& uuid) {
    const auto found =
        rows(QStringLiteral("SELECT op FROM outbox WHERE table_name = ? AND row_id = ?"), {entity, uuid});
    return found.isEmpty() ? QString() : found.first().text(u"op");
}

void PlanDatabase::insertPlanRow(const QString& uuid, std::map<QString, sql::SqlValue> columns) {
    // `emplace` leaves an existing key alone, so a column given by the caller wins over the
    // default here.
    columns.emplace(QStringLiteral("uuid"), uuid);
    columns.emplace(QStringLiteral("title"), QStringLiteral("t"));
    columns.emplace(QStringLiteral("edition"), QStringLiteral("madina1441"));
    columns.emplace(QStringLiteral("start_date"), QStringLiteral("2024-03-01"));
    columns.emplace(QStringLiteral("target_date"), QStringLiteral("2024-04-01"));
    columns.emplace(QStringLiteral("updated_at"), qint64(1700000000));
    columns.emplace(QStringLiteral("created_at"), qint64(1700000000));
    QStringList names, marks;
    sql::SqlValues values;
    // Names, marks and values are filled in the same pass, which keeps each value under its own
    // column.
    for (const auto& [name, value] : columns) {
        names.append(u'"' + name + u'"');
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    exec(QStringLiteral("INSERT INTO khatma (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
}

void PlanDatabase::failInsertsInto(const QString& table) {
    // The trigger stays for the life of this database, so rows needed in `table` must be inserted
    // first. Updates and deletes still work.
    exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT ON \"%1\" BEGIN SELECT RAISE(ABORT, 'disk full'); END")
             .arg(table));
}

}  // namespace norvex::testing
