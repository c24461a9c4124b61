#pragma once

// The schema of the content database as a whole: its tables in declaration order, the tables
// read only by raw statements, and the one way a content file is created (the content builder
// and the test fixtures both use it, so the file always has exactly this schema).
//
//   auto connection = createContentDatabaseFile(path);        // empty tables, user_version 17
//   sql::insertRows(*connection, surahs);                      // typed, bound inserts
//   sql::insertRow(*connection, AyahRow{...});
//   finishContentDatabaseFile(*connection);                    // ANALYZE, checks, VACUUM

#include "core/db/content/content_raw_tables.h"
#include "core/db/content/content_tables.h"
#include "core/db/sql/sqlite_connection.h"
#include "core/db/sql/table_info.h"

#include <memory>

namespace norvex {

inline constexpr int kContentSchemaVersion = 17;

// The 25 typed tables in the order the database lists them.
const QList<const sql::TableInfo*>& contentTables();
// meta, tajweed_letter, tajweed_page, review_note.
const QList<const sql::TableInfo*>& contentRawTables();
// Both lists, typed tables first: every table a content file must hold.
QList<const sql::TableInfo*> allContentTables();

// Every CREATE TABLE and CREATE INDEX statement of a content file, in order.
QStringList contentSchemaSql();

// Creates a new content database file at `path` (an existing file there, and its "-wal",
// "-shm" and "-journal" files, are removed first) with every table and index, empty, in the
// rollback-journal mode the read-only connection expects, and user_version 17. Returns the
// open read-write connection for inserting rows.
std::unique_ptr<sql::SqliteConnection> createContentDatabaseFile(const QString& path);

// Ends a build: gathers index statistics (ANALYZE), checks the file (PRAGMA integrity_check,
// failing with StateError on any problem) and compacts it (VACUUM). The connection stays open.
void finishContentDatabaseFile(sql::SqliteConnection& connection);

// Tables and columns a content file lacks compared with the declarations ("table" or
// "table.column"); empty for a sound file.
QStringList missingContentSchema(sql::SqliteConnection& connection);

}  // namespace norvex
