/*
 * Describes two tables at compile time: a list of dhikr texts with optional reference and target,
 * and counters of counts and rounds per day. Member pointers tie each row struct to its column
 * names, and the table object types are made from those declarations. The dhikr table also has a
 * companion for writes, whose insert form asks for the body alone and leaves the other fields
 * unset.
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

// "tasbih_dhikr"
struct TasbihDhikrRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString body;
    std::optional<QString> reference;
    // No target is stored as NULL and stays distinct from a target of 0.
    std::optional<qint64> target;
    qint64 sortOrder = 0;
    bool operator==(const TasbihDhikrRow&) const = default;
};

// The client functions fill uuid and updated_at, SQL fills sort_order, and the optional columns
// may stay NULL, so body is the one column an insert has to supply.
inline constexpr auto tasbihDhikrsTableDecl =
    sql::table<TasbihDhikrRow>(
        "tasbih_dhikr", "TasbihDhikrRow",
        sql::col("uuid", "uuid", &TasbihDhikrRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &TasbihDhikrRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &TasbihDhikrRow::deletedAt),
        sql::col("id", "id", &TasbihDhikrRow::id).primaryKeyAutoincrement(),
        sql::col("body", "body", &TasbihDhikrRow::body), sql::col("reference", "reference", &TasbihDhikrRow::reference),
        sql::col("target", "target", &TasbihDhikrRow::target),
        sql::col("sort_order", "sortOrder", &TasbihDhikrRow::sortOrder).withDefault("0"))
        .withPrimaryKey({"id"});
using TasbihDhikrsTable = sql::TableObject<tasbihDhikrsTableDecl>;

struct TasbihDhikrsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> body = {};
    sql::Value<std::optional<QString>> reference = {};
    sql::Value<std::optional<qint64>> target = {};
    sql::Value<qint64> sortOrder = {};
    // The insert form: every column that an insert must carry.
    static TasbihDhikrsCompanion insert(const QString& body) {
        TasbihDhikrsCompanion companion;
        companion.body = body;
        return companion;
    }
    bool operator==(const TasbihDhikrsCompanion&) const = default;
};
// The member pointers follow the column order of the table declaration. A new column needs a field
// in the row and in the companion, and an entry in both declarations.
inline constexpr auto tasbihDhikrsCompanionDecl =
    sql::companion<TasbihDhikrsCompanion>(
        tasbihDhikrsTableDecl, "TasbihDhikrsCompanion", &TasbihDhikrsCompanion::uuid, &TasbihDhikrsCompanion::updatedAt,
        &TasbihDhikrsCompanion::deletedAt, &TasbihDhikrsCompanion::id, &TasbihDhikrsCompanion::body,
        &TasbihDhikrsCompanion::reference, &TasbihDhikrsCompanion::target, &TasbihDhikrsCompanion::sortOrder)
        .withRedactedText();

// "tasbih_day"
struct TasbihDayRow {
    qint64 id = 0;
    QString day;
    QString dhikr;
    qint64 count = 0;
    qint64 rounds = 0;
    QDateTime updatedAt;
    QString device;
    bool operator==(const TasbihDayRow&) const = default;
};

inline constexpr auto tasbihDaysTableDecl =
    sql::table<TasbihDayRow>(
        "tasbih_day", "TasbihDayRow", sql::col("id", "id", &TasbihDayRow::id).primaryKeyAutoincrement(),
        sql::col("day", "day", &TasbihDayRow::day), sql::col("dhikr", "dhikr", &TasbihDayRow::dhikr),
        sql::col("count", "count", &TasbihDayRow::count).withDefault("0"),
        sql::col("rounds", "rounds", &TasbihDayRow::rounds).withDefault("0"),
        sql::col("updated_at", "updatedAt", &TasbihDayRow::updatedAt).withClientDefault(&nowValue),
        sql::col("device", "device", &TasbihDayRow::device).withDefault("''"))
        .withPrimaryKey({"id"})
        .withUniqueKey({"day", "dhikr", "device"});
using TasbihDaysTable = sql::TableObject<tasbihDaysTableDecl>;

}  // namespace norvex

NORVEX_TABLE_ROW(norvex::TasbihDhikrRow, norvex::tasbihDhikrsTableDecl)
NORVEX_TABLE_ROW(norvex::TasbihDayRow, norvex::tasbihDaysTableDecl)
