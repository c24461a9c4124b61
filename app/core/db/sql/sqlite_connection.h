#pragma once

// RAII over the SQLite C API: one connection (sqlite3*) and its statements (sqlite3_stmt*).
// A connection is used by one thread at a time: the worker that owns it (see
// database_connection.h), or a tool or test that runs it directly.

#include "core/db/sql/result_row.h"
#include "core/db/sql/sql_value.h"

#include <QHash>
#include <QString>

#include <functional>
#include <list>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace norvex::sql {

// The version of the linked SQLite library (sqlite3_libversion), as "3.40.1".
QString sqliteLibraryVersion();

enum class OpenMode {
    readOnly,         // SQLITE_OPEN_READONLY: the engine refuses every write
    readWrite,        // the file must exist
    readWriteCreate,  // a missing file is created empty
};

struct OpenOptions {
    OpenMode mode = OpenMode::readWriteCreate;
    // SQLITE_DBCONFIG_DEFENSIVE and "PRAGMA trusted_schema = OFF": for files that come from
    // outside (downloaded packs), so that a crafted schema cannot run functions or corrupt memory.
    bool untrustedFile = false;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement, QString sql, bool utf16Text = false);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    const QString& sql() const { return sql_; }

    // Binds by 1-based index. A null QString binds as empty text, never as NULL.
    void bind(int index, const SqlValue& value);
    void bindAll(const SqlValues& values);
    void clearBindings();
    int parameterCount() const;

    // Advances to the next row: true while a row is available, false when done; an engine
    // failure throws SqliteError.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int index) const;
    bool columnIsNull(int index) const;
    qint64 columnInt64(int index) const;
    double columnDouble(int index) const;
    QString columnText(int index) const;
    QByteArray columnBlob(int index) const;
    // The value in its stored class (NULL, integer, real, text, blob).
    SqlValue columnValue(int index) const;

    sqlite3_stmt* handle() const { return statement_; }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
    QString sql_;
    bool utf16Text_;  // the file stores text as UTF-16: read it without conversion
};

struct ExecResult {
    qint64 changes = 0;
    qint64 lastInsertRowId = 0;
    bool operator==(const ExecResult&) const = default;
};

// A statement borrowed from the connection's cache; it goes back, reset and unbound, when the
// lease ends. A statement already lent out is never lent twice: a nested use of the same SQL
// gets a fresh statement of its own.
class StatementLease {
public:
    StatementLease(StatementLease&& other) noexcept;
    StatementLease& operator=(StatementLease&&) = delete;
    ~StatementLease();
    SqliteStatement& operator*() const { return *statement_; }
    SqliteStatement* operator->() const { return statement_; }

private:
    friend class SqliteConnection;
    StatementLease(SqliteStatement* statement, std::unique_ptr<SqliteStatement> owned, bool* inUse);
    SqliteStatement* statement_;
    std::unique_ptr<SqliteStatement> owned_;  // set for a statement outside the cache
    bool* inUse_;
};

using ScalarFunction = std::function<SqlValue(const SqlValues& arguments)>;

class SqliteConnection {
public:
    // Opens (or creates) the file; fails with SqliteError naming the path.
    static std::unique_ptr<SqliteConnection> open(const QString& path, OpenOptions options = {});
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // Runs SQL text without parameters, possibly several statements separated by ";".
    void executeScript(const QString& sql);
    // Runs one statement with bound values and steps it to its end.
    ExecResult execute(const QString& sql, const SqlValues& binds = {});
    // Runs one statement and collects its rows by column label.
    ResultRows select(const QString& sql, const SqlValues& binds = {});
    // Runs one statement and hands each row to `onRow` as it is stepped.
    void forEachRow(const QString& sql, const SqlValues& binds, const std::function<void(SqliteStatement&)>& onRow);

    // A prepared statement from the cache (prepared on first use of its SQL text).
    StatementLease prepare(const QString& sql);
    // An uncached statement (SQL text that is used once).
    std::unique_ptr<SqliteStatement> prepareUncached(const QString& sql);
    int cachedStatementCount() const { return static_cast<int>(cache_.size()); }

    qint64 lastInsertRowId() const;
    qint64 changes() const;

    qint64 userVersion();
    void setUserVersion(qint64 version);

    // Registers a scalar SQL function. `deterministic` lets SQLite use it in indexes and
    // constant folding. A function that throws makes the statement fail with its message.
    void createFunction(const QString& name, int argumentCount, ScalarFunction function, bool deterministic = true);

    // Runs `work` inside BEGIN/COMMIT, or a SAVEPOINT when a transaction is already open; an
    // exception rolls the work back and is passed on.
    void transaction(const std::function<void()>& work);
    bool inTransaction() const;

    // Throws SqliteError for a result code that is not OK/ROW/DONE, with the engine's message.
    void check(int resultCode, const QString& context) const;

private:
    SqliteConnection(sqlite3* db, QString path);
    struct CacheEntry {
        std::unique_ptr<SqliteStatement> statement;
        bool inUse = false;
        std::list<QString>::iterator order;
    };
    void evictIfFull();

    sqlite3* db_;
    QString path_;
    QHash<QString, std::shared_ptr<CacheEntry>> cache_;
    std::list<QString> cacheOrder_;  // most recently used at the front
    int savepointDepth_ = 0;
    int utf16Text_ = -1;  // unknown until the first statement
    static constexpr int cacheCapacity_ = 64;
};

}  // namespace norvex::sql
