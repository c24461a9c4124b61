/*
 * Describes the bookmark_sets and reading_positions tables as compile-time constants that tie each
 * SQL column to a member of a plain row struct. Reads fill the row struct, while writes build a
 * companion whose fields can be left unset. The table declaration is the shared centre: the table
 * object type takes it as a template argument, and the companion declaration names it first. When
 * a column is added or retyped, all of these have to change together.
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

// "bookmark_sets"
struct BookmarkSetRow {
    // SQLite's automatic numbering starts at 1, so 0 is not an id it hands out by itself.
    qint64 id = 0;
    QString name;
    qint64 color = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 page = 0;
    qint64 sortOrder = 0;
    QDateTime updatedAt;
    std::optional<QString> kind;
    std::optional<QString> uuid;
    std::optional<QString> look;
    std::optional<QString> material;
    bool operator==(const BookmarkSetRow&) const = default;
};

// Each col pairs the SQL name with the field name and the member, so sort_order in the database is
// sortOrder in C++. The options decide what an insert may leave out: SQLite numbers id, sort_order
// falls back to 0 and uuid comes from newUuidValue. Here uuid is nullable and not declared unique.
inline constexpr auto bookmarkSetsTableDecl =
    sql::table<BookmarkSetRow>(
        "bookmark_sets", "BookmarkSetRow", sql::col("id", "id", &BookmarkSetRow::id).primaryKeyAutoincrement(),
        sql::col("name", "name", &BookmarkSetRow::name), sql::col("color", "color", &BookmarkSetRow::color),
        sql::col("surah", "surah", &BookmarkSetRow::surah), sql::col("ayah", "ayah", &BookmarkSetRow::ayah),
        sql::col("page", "page", &BookmarkSetRow::page),
        sql::col("sort_order", "sortOrder", &BookmarkSetRow::sortOrder).withDefault("0"),
        sql::col("updated_at", "updatedAt", &BookmarkSetRow::updatedAt),
        sql::col("kind", "kind", &BookmarkSetRow::kind),
        sql::col("uuid", "uuid", &BookmarkSetRow::uuid).withClientDefault(&newUuidValue),
        sql::col("look", "look", &BookmarkSetRow::look), sql::col("material", "material", &BookmarkSetRow::material))
        .withPrimaryKey({"id"});
using BookmarkSetsTable = sql::TableObject<bookmarkSetsTableDecl>;

// Holds a partial row for writing. A field left at {} is unset, which for kind, uuid, look and
// material differs from being set to null; the optional inside Value keeps those two cases apart.
struct BookmarkSetsCompanion {
    sql::Value<qint64> id = {};
    sql::Value<QString> name = {};
    sql::Value<qint64> color = {};
    sql::Value<qint64> surah = {};
    sql::Value<qint64> ayah = {};
    sql::Value<qint64> page = {};
    sql::Value<qint64> sortOrder = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QString>> kind = {};
    sql::Value<std::optional<QString>> uuid = {};
    sql::Value<std::optional<QString>> look = {};
    sql::Value<std::optional<QString>> material = {};
    // The insert form: every column that an insert must carry.
    static BookmarkSetsCompanion insert(const QString& name, qint64 color, qint64 surah, qint64 ayah, qint64 page,
                                        const QDateTime& updatedAt) {
        // Sets the six columns that have no default, no automatic number and no null to fall back
        // on; the other six stay unset.
        BookmarkSetsCompanion companion;
        companion.name = name;
        companion.color = color;
        companion.surah = surah;
        companion.ayah = ayah;
        companion.page = page;
        // updated_at has no client default in this table, so the caller must supply the time.
        companion.updatedAt = updatedAt;
        return companion;
    }
    bool operator==(const BookmarkSetsCompanion&) const = default;
};
// Keep these members in the column order of the table declaration. surah, ayah and page have the
// same type, so a swap among them would not be a type error.
inline constexpr auto bookmarkSetsCompanionDecl =
    sql::companion<BookmarkSetsCompanion>(
        bookmarkSetsTableDecl, "BookmarkSetsCompanion", &BookmarkSetsCompanion::id, &BookmarkSetsCompanion::name,
        &BookmarkSetsCompanion::color, &BookmarkSetsCompanion::surah, &BookmarkSetsCompanion::ayah,
        &BookmarkSetsCompanion::page, &BookmarkSetsCompanion::sortOrder, &BookmarkSetsCompanion::updatedAt,
        &BookmarkSetsCompanion::kind, &BookmarkSetsCompanion::uuid, &BookmarkSetsCompanion::look,
        &BookmarkSetsCompanion::material)
        .withRedactedText();

// "reading_positions"
struct ReadingPositionRow {
    qint64 id = 0;
    QString edition;
    QString view;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 page = 0;
    QDateTime updatedAt;
    bool operator==(const ReadingPositionRow&) const = default;
};

// id defaults to 1 and is the primary key, so an insert that leaves it out goes to row 1. A second
// plain insert of that kind meets the same key and fails; a later position has to update or
// replace the row.
inline constexpr auto readingPositionsTableDecl =
    sql::table<ReadingPositionRow>(
        "reading_positions", "ReadingPositionRow", sql::col("id", "id", &ReadingPositionRow::id).withDefault("1"),
        sql::col("edition", "edition", &ReadingPositionRow::edition),
        sql::col("view", "view", &ReadingPositionRow::view), sql::col("surah", "surah", &ReadingPositionRow::surah),
        sql::col("ayah", "ayah", &ReadingPositionRow::ayah), sql::col("page", "page", &ReadingPositionRow::page),
        sql::col("updated_at", "updatedAt", &ReadingPositionRow::updatedAt))
        .withPrimaryKey({"id"});
using ReadingPositionsTable = sql::TableObject<readingPositionsTableDecl>;

struct ReadingPositionsCompanion {
    sql::Value<qint64> id = {};
    sql::Value<QString> edition = {};
    sql::Value<QString> view = {};
    sql::Value<qint64> surah = {};
    sql::Value<qint64> ayah = {};
    sql::Value<qint64> page = {};
    sql::Value<QDateTime> updatedAt = {};
    // The insert form: every column that an insert must carry.
    static ReadingPositionsCompanion insert(const QString& edition, const QString& view, qint64 surah, qint64 ayah,
                                            qint64 page, const QDateTime& updatedAt) {
        ReadingPositionsCompanion companion;
        companion.edition = edition;
        companion.view = view;
        companion.surah = surah;
        companion.ayah = ayah;
        companion.page = page;
        companion.updatedAt = updatedAt;
        return companion;
    }
    bool operator==(const ReadingPositionsCompanion&) const = default;
};
inline constexpr auto readingPositionsCompanionDecl =
    sql::companion<ReadingPositionsCompanion>(
        readingPositionsTableDecl, "ReadingPositionsCompanion", &ReadingPositionsCompanion::id,
        &ReadingPositionsCompanion::edition, &ReadingPositionsCompanion::view, &ReadingPositionsCompanion::surah,
        &ReadingPositionsCompanion::ayah, &ReadingPositionsCompanion::page, &ReadingPositionsCompanion::updatedAt)
        .withRedactedText();

}  // namespace norvex

// These lines use full names because they stand outside the namespace, and they must follow the
// rows and declarations they refer to.
NORVEX_TABLE_ROW(norvex::BookmarkSetRow, norvex::bookmarkSetsTableDecl)
NORVEX_TABLE_ROW(norvex::ReadingPositionRow, norvex::readingPositionsTableDecl)
