#pragma once

// The glyph database of an installed 1405 page pack ("ayahinfo.db"). The file comes from a
// download, so it is opened read-only, with the schema untrusted and defensive mode on; the
// program never writes to it. A stored schema version of 0 reads as 1 (the file is not
// stamped); any other version but 1 fails every query.

#include "core/db/glyph/glyph_tables.h"
#include "core/db/sql/sql_database.h"
#include "core/db/sql/table_object.h"

#include <QFuture>

#include <memory>

namespace norvex {

using GlyphsTable = sql::TableObject<glyphsTableDecl>;

class AyahInfoDatabase : public sql::SqlDatabase {
public:
    static constexpr int kSchemaVersion = 1;

    explicit AyahInfoDatabase(std::shared_ptr<sql::DatabaseConnection> connection);

    // Builds the connection; the file is opened when the first query runs.
    static std::shared_ptr<AyahInfoDatabase> open(const QString& path);

    int schemaVersion() const override { return kSchemaVersion; }
    sql::MigrationStrategy migration() const override;

    const GlyphsTable& glyphs() const { return glyphs_; }
    const QList<const sql::TableInfo*>& allSchemaEntities() const;

    // Every glyph of the page, in the order the file returns them; empty for a page without any.
    QFuture<QList<GlyphRow>> page(qint64 pageNumber) const;

private:
    GlyphsTable glyphs_{this};
};

}  // namespace norvex
