/*
 * Answers one query, the glyphs of a page, from a database file that is never written. The
 * connection is opened read-only, so the migration strategy has no upgrade path and a version
 * mismatch can only fail.
 */
#include "core/db/glyph/ayah_info_database.h"

namespace norvex {

AyahInfoDatabase::AyahInfoDatabase(std::shared_ptr<sql::DatabaseConnection> connection)
    : sql::SqlDatabase(std::move(connection)) {}

std::shared_ptr<AyahInfoDatabase> AyahInfoDatabase::open(const QString& path) {
    auto connection = sql::DatabaseConnection::forFile(path, sql::OpenOptions{sql::OpenMode::readOnly, true});
    return std::make_shared<AyahInfoDatabase>(std::move(connection));
}

sql::MigrationStrategy AyahInfoDatabase::migration() const {
    // Captured by value below, so the failure callback stays valid without this object.
    const QString name = connection()->name();
    return sql::MigrationStrategy{
        [](sql::SqliteConnection&) {},  // the pack's file already holds its table
        [name](sql::SqliteConnection&, qint64 from, qint64 to) { sql::failMissingMigration(name, from, to); },
        false,  // a downloaded file is not ours to change: a stored 0 simply reads as 1
    };
}

const QList<const sql::TableInfo*>& AyahInfoDatabase::allSchemaEntities() const {
    // Static, because callers receive a reference that must outlive the call.
    static const QList<const sql::TableInfo*> entities{&sql::tableInfo<glyphsTableDecl>()};
    return entities;
}

QFuture<QList<GlyphRow>> AyahInfoDatabase::page(qint64 pageNumber) const {
    // The comparison builds an SQL condition, not a bool.
    return select(glyphs_, {.where = glyphs_.c(&GlyphRow::pageNumber) == pageNumber});
}

}  // namespace norvex
