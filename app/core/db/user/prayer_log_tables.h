/*
 * Maps two tables to C++ types: one keeps an entry per day and prayer, the other a running count
 * per prayer. Records are the shape read, companions the shape written, and the table declarations
 * hold the column names, defaults and unique keys that link them. In both tables the unique key
 * decides whether a write can be an insert or has to update the row already there. The macro lines
 * at the end pair the records with their declarations once the namespace is closed.
 */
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

// "prayer_log"
struct PrayerLogRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    // Text rather than a date type, and part of the unique key. Two spellings of the same day
    // would count as two days, so writers have to agree on one format.
    QString day;
    QString prayer;
    QString how;
    bool operator==(const PrayerLogRow&) const = default;
};

// The key covers day and prayer but not deletedAt. A row whose deletedAt is set still occupies its
// pair, so storing the same prayer of that day again has to reuse that row or remove it first. The
// same day with another prayer is accepted.
inline constexpr auto prayerLogsTableDecl =
    sql::table<PrayerLogRow>(
        "prayer_log", "PrayerLogRow",
        sql::col("uuid", "uuid", &PrayerLogRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &PrayerLogRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &PrayerLogRow::deletedAt),
        sql::col("id", "id", &PrayerLogRow::id).primaryKeyAutoincrement(), sql::col("day", "day", &PrayerLogRow::day),
        sql::col("prayer", "prayer", &PrayerLogRow::prayer), sql::col("how", "how", &PrayerLogRow::how))
        .withPrimaryKey({"id"})
        .withUniqueKey({"day", "prayer"});
using PrayerLogsTable = sql::TableObject<prayerLogsTableDecl>;

struct PrayerLogsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> day = {};
    sql::Value<QString> prayer = {};
    sql::Value<QString> how = {};
    // The insert form: every column that an insert must carry.
    static PrayerLogsCompanion insert(const QString& day, const QString& prayer, const QString& how) {
        // The three arguments are all text, so the compiler cannot catch a wrong order. Calling
        // this twice with the same day and prayer builds two valid companions; the conflict only
        // shows when the second is written.
        PrayerLogsCompanion companion;
        companion.day = day;
        companion.prayer = prayer;
        companion.how = how;
        return companion;
    }
    bool operator==(const PrayerLogsCompanion&) const = default;
};
inline constexpr auto prayerLogsCompanionDecl =
    sql::companion<PrayerLogsCompanion>(prayerLogsTableDecl, "PrayerLogsCompanion", &PrayerLogsCompanion::uuid,
                                        &PrayerLogsCompanion::updatedAt, &PrayerLogsCompanion::deletedAt,
                                        &PrayerLogsCompanion::id, &PrayerLogsCompanion::day,
                                        &PrayerLogsCompanion::prayer, &PrayerLogsCompanion::how)
        .withRedactedText();

// "qada_count"
struct QadaRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString prayer;
    // A signed number with no lower bound in the declaration, so code that subtracts from it has
    // to stop at zero itself if it wants to.
    qint64 count = 0;
    bool operator==(const QadaRow&) const = default;
};

// prayer is unique on its own here, so each prayer has at most one row and a change of the count
// is an update of that row.
inline constexpr auto qadaCountsTableDecl =
    sql::table<QadaRow>("qada_count", "QadaRow",
                        sql::col("uuid", "uuid", &QadaRow::uuid).withClientDefault(&newUuidValue).unique(),
                        sql::col("updated_at", "updatedAt", &QadaRow::updatedAt).withClientDefault(&nowValue),
                        sql::col("deleted_at", "deletedAt", &QadaRow::deletedAt),
                        sql::col("id", "id", &QadaRow::id).primaryKeyAutoincrement(),
                        sql::col("prayer", "prayer", &QadaRow::prayer).unique(),
                        sql::col("count", "count", &QadaRow::count).withDefault("0"))
        .withPrimaryKey({"id"});
using QadaCountsTable = sql::TableObject<qadaCountsTableDecl>;

struct QadaCountsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> prayer = {};
    sql::Value<qint64> count = {};
    // The insert form: every column that an insert must carry.
    static QadaCountsCompanion insert(const QString& prayer) {
        // Only the prayer is needed; the count then starts at 0 through the SQL default. To start
        // at another number, set count on the result before writing.
        QadaCountsCompanion companion;
        companion.prayer = prayer;
        return companion;
    }
    bool operator==(const QadaCountsCompanion&) const = default;
};
inline constexpr auto qadaCountsCompanionDecl =
    sql::companion<QadaCountsCompanion>(qadaCountsTableDecl, "QadaCountsCompanion", &QadaCountsCompanion::uuid,
                                        &QadaCountsCompanion::updatedAt, &QadaCountsCompanion::deletedAt,
                                        &QadaCountsCompanion::id, &QadaCountsCompanion::prayer,
                                        &QadaCountsCompanion::count)
        .withRedactedText();

}  // namespace norvex

// Each record must be paired with its own declaration.
NORVEX_TABLE_ROW(norvex::PrayerLogRow, norvex::prayerLogsTableDecl)
NORVEX_TABLE_ROW(norvex::QadaRow, norvex::qadaCountsTableDecl)
