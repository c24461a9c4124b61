#pragma once

// What every downloaded text pack (commentary packs and book packs) shares: how its file is
// opened, how one statement is run over it, and how its values are read with the types the
// format requires. A pack comes from outside, so its file is opened read-only with the schema
// untrusted and defensive mode on, and a value of another type fails the read that meets it
// instead of being converted.

#include "core/async/then_on.h"
#include "core/db/sql/database_connection.h"
#include "core/db/sql/result_row.h"
#include "core/db/sql/sqlite_connection.h"

#include <QCoreApplication>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <type_traits>

namespace norvex::text_pack {

// The options every pack file is opened with: read-only (never created), untrusted schema.
sql::OpenOptions packOpenOptions();

// A worker-owned connection over a pack file; the file is opened by the first task.
std::shared_ptr<sql::DatabaseConnection> packConnection(const QString& path);

// Opens a pack: `read` validates the file and reads what the pack keeps in memory on the
// connection's worker; then, on the application's thread (so that the connection is never
// destroyed on its own worker), the pack is made of the connection and what was read. A failed
// read closes the connection before the future fails with its error.
template <typename Pack, typename Read>
QFuture<std::shared_ptr<Pack>> openPackFile(const QString& path, Read read) {
    std::shared_ptr<sql::DatabaseConnection> connection = packConnection(path);
    using Contents = std::invoke_result_t<Read&, sql::SqliteConnection&>;
    QFuture<Contents> contents = connection->run(std::move(read));
    return contents | thenOn(QCoreApplication::instance(), [connection](QFuture<Contents> done) mutable {
               try {
                   Contents value = done.result();
                   return std::make_shared<Pack>(std::move(connection), std::move(value));
               } catch (...) {
                   connection.reset();
                   throw;
               }
           });
}

// Runs one statement with positional binds and collects its rows. The SQL text must hold that
// one statement only (a second one would otherwise be ignored silently); the statement is
// finalised whatever happens.
sql::ResultRows packRows(sql::SqliteConnection& connection, const QString& sql, const sql::SqlValues& binds = {});

// The names of the tables (views and the rest do not count).
QStringList packTables(sql::SqliteConnection& connection);

// The tables the reader of each pack kind needs before it opens a pack of that kind.
const QStringList& commentaryPackTables();
const QStringList& bookPackTables();
// The first of `required` that the pack lacks; none when it holds them all. The readers run it
// before they open a pack and the installer before it marks one installed, so that a file the
// readers would refuse is never installed. A file that is not a whole SQLite database fails
// here with SqliteError.
std::optional<QString> firstMissingTable(sql::SqliteConnection& connection, const QStringList& required);

// Strict readers: a value of another storage class fails with TypeError naming the column.
QString requireText(const sql::ResultRow& row, QStringView label);
qint64 requireInteger(const sql::ResultRow& row, QStringView label);
// NULL (or a missing column) gives nothing; an integer gives its value; anything else fails.
std::optional<qint64> optionalInteger(const sql::ResultRow& row, QStringView label);
// NULL (or a missing column) gives nothing; text gives its value; anything else fails.
std::optional<QString> optionalText(const sql::ResultRow& row, QStringView label);
// The stored text, untrimmed, when the value is text that is not blank; nothing otherwise.
std::optional<QString> nonBlankText(const sql::ResultRow& row, QStringView label);

}  // namespace norvex::text_pack
