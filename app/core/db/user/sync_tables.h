#pragma once

// User tables of one area, each declared once: its row record, its declaration (columns,
// defaults, keys), its table object type and, where the table is written through one, its
// companion with the insert form of the required columns. Personal values never reach the
// text of a failed check (the companions are redacted).

#include "core/db/sql/companion.h"
#include "core/db/sql/table_object.h"
#include "core/db/user/user_defaults.h"

#include <optional>

namespace norvex {

// "outbox"
struct OutboxRow {
    qint64 id = 0;
    QString entity;
    QString rowUuid;
    QString op;
    QString payload;
    QDateTime createdAt;
    bool operator==(const OutboxRow&) const = default;
};

inline constexpr auto outboxTableDecl =
    sql::table<OutboxRow>("outbox", "OutboxRow", sql::col("id", "id", &OutboxRow::id).primaryKeyAutoincrement(),
                          sql::col("table_name", "entity", &OutboxRow::entity),
                          sql::col("row_id", "rowUuid", &OutboxRow::rowUuid), sql::col("op", "op", &OutboxRow::op),
                          sql::col("payload", "payload", &OutboxRow::payload),
                          sql::col("created_at", "createdAt", &OutboxRow::createdAt).withClientDefault(&nowValue))
        .withPrimaryKey({"id"})
        .withUniqueKey({"table_name", "row_id"});
using OutboxTable = sql::TableObject<outboxTableDecl>;

struct OutboxCompanion {
    sql::Value<qint64> id = {};
    sql::Value<QString> entity = {};
    sql::Value<QString> rowUuid = {};
    sql::Value<QString> op = {};
    sql::Value<QString> payload = {};
    sql::Value<QDateTime> createdAt = {};
    // The insert form: every column that an insert must carry.
    static OutboxCompanion insert(const QString& entity, const QString& rowUuid, const QString& op,
                                  const QString& payload) {
        OutboxCompanion companion;
        companion.entity = entity;
        companion.rowUuid = rowUuid;
        companion.op = op;
        companion.payload = payload;
        return companion;
    }
    bool operator==(const OutboxCompanion&) const = default;
};
inline constexpr auto outboxCompanionDecl =
    sql::companion<OutboxCompanion>(outboxTableDecl, "OutboxCompanion", &OutboxCompanion::id, &OutboxCompanion::entity,
                                    &OutboxCompanion::rowUuid, &OutboxCompanion::op, &OutboxCompanion::payload,
                                    &OutboxCompanion::createdAt)
        .withRedactedText();

// "sync_journal"
struct SyncJournalRow {
    QString entity;
    QString recordKey;
    std::optional<QString> hash;
    qint64 updatedAt = 0;
    QString deviceId;
    bool deleted = false;
    bool operator==(const SyncJournalRow&) const = default;
};

inline constexpr auto syncJournalTableDecl =
    sql::table<SyncJournalRow>("sync_journal", "SyncJournalRow", sql::col("entity", "entity", &SyncJournalRow::entity),
                               sql::col("record_key", "recordKey", &SyncJournalRow::recordKey),
                               sql::col("hash", "hash", &SyncJournalRow::hash),
                               sql::col("updated_at", "updatedAt", &SyncJournalRow::updatedAt),
                               sql::col("device_id", "deviceId", &SyncJournalRow::deviceId),
                               sql::col("deleted", "deleted", &SyncJournalRow::deleted).withDefault("0"))
        .withPrimaryKey({"entity", "record_key"});
using SyncJournalTable = sql::TableObject<syncJournalTableDecl>;

}  // namespace norvex

NORVEX_TABLE_ROW(norvex::OutboxRow, norvex::outboxTableDecl)
NORVEX_TABLE_ROW(norvex::SyncJournalRow, norvex::syncJournalTableDecl)
