/*
 * Stores a row change as an upsert keyed on entity and row uuid, then reads the entry's id back by
 * the same pair; the overload that takes a database runs the same work on its worker.
 */
#include "core/sync/outbox_writer.h"

#include "core/json/json.h"

namespace norvex {

qint64 writeOutbox(sql::SqliteConnection& connection, const Json& payload, const QString& entity,
                   const QString& rowUuid, bool deleted) {
    // A null payload is stored as the text {}, so the column still holds a JSON object.
    OutboxCompanion companion =
        OutboxCompanion::insert(entity, rowUuid, deleted ? QStringLiteral("delete") : QStringLiteral("upsert"),
                                QString::fromStdString(payload.is_null() ? std::string("{}") : payload.dump()));
    sql::upsertCompanion(connection, outboxCompanionDecl, companion,
                         {QStringLiteral("table_name"), QStringLiteral("row_id")},
                         {QStringLiteral("op"), QStringLiteral("payload"), QStringLiteral("created_at")});
    qint64 id = 0;
    // The id is queried because an upsert that updates an existing row does not set SQLite's last
    // insert rowid.
    connection.forEachRow(QStringLiteral("SELECT \"id\" FROM \"outbox\" WHERE \"table_name\" = ? AND \"row_id\" = ?"),
                          {sql::SqlValue(entity), sql::SqlValue(rowUuid)},
                          [&](sql::SqliteStatement& row) { id = row.columnInt64(0); });
    return id;
}

QFuture<qint64> writeOutbox(const UserDatabase& database, const Json& payload, const QString& entity,
                            const QString& rowUuid, bool deleted) {
    // Captured by value, since the task may outlive the caller's references.
    return database.run([payload, entity, rowUuid, deleted](sql::SqliteConnection& connection) {
        return writeOutbox(connection, payload, entity, rowUuid, deleted);
    });
}

}  // namespace norvex
