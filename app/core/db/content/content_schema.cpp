/*
 * Creates, finishes and checks content database files from one set of table declarations. The
 * typed and raw lists are joined by allContentTables, which feeds both the CREATE statements and
 * the check for missing tables and columns, so a table added to either list reaches both. A build
 * calls createContentDatabaseFile, inserts rows through the returned connection, then passes that
 * connection to finishContentDatabaseFile.
 */
#include "core/db/content/content_schema.h"

#include "core/errors/errors.h"

#include <QFile>

namespace norvex {

// The list is built on the first call and shared afterwards; its order is the order in which the
// tables are created.
const QList<const sql::TableInfo*>& contentTables() {
    static const QList<const sql::TableInfo*> tables{
        &sql::tableInfo<surahTableDecl>(),
        &sql::tableInfo<ayahTableDecl>(),
        &sql::tableInfo<ayahPolygonTableDecl>(),
        &sql::tableInfo<sourceTableDecl>(),
        &sql::tableInfo<wordBoxTableDecl>(),
        &sql::tableInfo<lineCutTableDecl>(),
        &sql::tableInfo<lineOverflowTableDecl>(),
        &sql::tableInfo<lineOverflow1405TableDecl>(),
        &sql::tableInfo<commentaryEditionTableDecl>(),
        &sql::tableInfo<commentaryTableDecl>(),
        &sql::tableInfo<reciterTableDecl>(),
        &sql::tableInfo<ayahTimingTableDecl>(),
        &sql::tableInfo<wordTimingTableDecl>(),
        &sql::tableInfo<ayahSpeechTableDecl>(),
        &sql::tableInfo<shamarlyPageTableDecl>(),
        &sql::tableInfo<shamarlyLineTableDecl>(),
        &sql::tableInfo<shamarlyLineOverflowTableDecl>(),
        &sql::tableInfo<shamarlyHeaderTableDecl>(),
        &sql::tableInfo<shamarlyMarkerTableDecl>(),
        &sql::tableInfo<shamarlyVerseBoxTableDecl>(),
        &sql::tableInfo<shamarlyWordBoxTableDecl>(),
        &sql::tableInfo<shamarlyCatchwordTableDecl>(),
        &sql::tableInfo<wordRootTableDecl>(),
        &sql::tableInfo<gharibTableDecl>(),
        &sql::tableInfo<mutashabihTableDecl>(),
    };
    return tables;
}

const QList<const sql::TableInfo*>& contentRawTables() {
    static const QList<const sql::TableInfo*> tables{
        &sql::tableInfo<metaTableDecl>(),
        &sql::tableInfo<tajweedLetterTableDecl>(),
        &sql::tableInfo<tajweedPageTableDecl>(),
        &sql::tableInfo<reviewNoteTableDecl>(),
    };
    return tables;
}

QList<const sql::TableInfo*> allContentTables() {
    return contentTables() + contentRawTables();
}

QStringList contentSchemaSql() {
    QStringList statements;
    for (const sql::TableInfo* table : allContentTables()) statements += table->createSql();
    return statements;
}

std::unique_ptr<sql::SqliteConnection> createContentDatabaseFile(const QString& path) {
    // The empty suffix stands for the database file itself. A leftover "-wal" or "-journal" must
    // go too, since SQLite could replay it into the new file.
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QString file = path + suffix;
        if (QFile::exists(file) && !QFile::remove(file))
            throw StateError(QStringLiteral("Cannot replace %1").arg(file));
    }
    auto connection = sql::SqliteConnection::open(path, {sql::OpenMode::readWriteCreate, false});
    // A build starts from nothing and is redone after a crash, so it need not wait for the disk.
    connection->executeScript(
        QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA page_size = 4096; PRAGMA synchronous = OFF;"));
    // Arabic takes two bytes a character in UTF-8 and in UTF-16 alike; stored as UTF-16 the texts
    // reach QString without decoding.
    connection->executeScript(QStringLiteral("PRAGMA encoding = 'UTF-16le';"));
    connection->transaction([&] {
        for (const QString& statement : contentSchemaSql()) connection->executeScript(statement);
        connection->setUserVersion(kContentSchemaVersion);
    });
    return connection;
}

void finishContentDatabaseFile(sql::SqliteConnection& connection) {
    connection.executeScript(QStringLiteral("ANALYZE;"));
    // A sound file yields the single row "ok"; otherwise the rows describe problems. The whole
    // list is compared, so an empty result fails too, and the throw comes before VACUUM.
    const sql::ResultRows problems = connection.select(QStringLiteral("PRAGMA integrity_check"));
    QStringList messages;
    for (const sql::ResultRow& row : problems) messages.append(row.values().value(0).toDisplayString());
    if (messages != QStringList{QStringLiteral("ok")})
        throw StateError(
            QStringLiteral("content.db: integrity check failed: %1").arg(messages.join(QLatin1String("; "))));
    // SQLite refuses VACUUM inside an open transaction, so the caller must have committed its
    // inserts.
    connection.executeScript(QStringLiteral("VACUUM;"));
}

// Only names are compared: differing types, keys, indexes or extra columns are not reported.
QStringList missingContentSchema(sql::SqliteConnection& connection) {
    QStringList missing;
    for (const sql::TableInfo* table : allContentTables()) {
        const sql::ResultRows columns =
            connection.select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table->sqlName});
        // An unknown table gives no rows here, so it is reported once by name, without its
        // columns: "meta" alone, but "meta.value" when just that column is lacking.
        if (columns.isEmpty()) {
            missing.append(table->sqlName);
            continue;
        }
        QStringList present;
        for (const sql::ResultRow& row : columns) present.append(row.text(u"name"));
        for (const sql::ColumnInfo& column : table->columns)
            if (!present.contains(column.sqlName)) missing.append(table->sqlName + QLatin1Char('.') + column.sqlName);
    }
    return missing;
}

}  // namespace norvex
