/*
 * Wraps SQLite's C calls so that their failures surface as SqliteError and handles are freed by
 * destructors. A connection compiles SQL into statements, keeps them in a cache keyed by SQL text,
 * and lends them out as leases. execute, select and forEachRow share one path: take a lease, bind
 * the values, step to the end, and let the lease's destructor return the statement. Transactions
 * and user functions sit on the same connection, with a depth counter naming nested savepoints.
 * Leases point into the connection's cache, so they must end before the connection does.
 */
#include "core/db/sql/sqlite_connection.h"

#include "core/db/sql/sql_errors.h"

#include <sqlite3.h>

namespace norvex::sql {

QString sqliteLibraryVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

namespace {

// Reads the error state held by the connection, so it must run before another call on the same
// handle overwrites that state. The extended code carries the primary one in its low byte: 2067 (a
// unique constraint) & 0xff gives 19 (a constraint failure). Without a handle only the generic
// text for the code is available.
[[noreturn]] void throwFor(sqlite3* db, int code, const QString& context) {
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    const QString engineMessage = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    QString message = engineMessage + QStringLiteral(" (code %1)").arg(extended);
    if (!context.isEmpty()) message += QLatin1String(", while ") + context;
    throw SqliteError(message, code & 0xff, extended);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SqliteStatement

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement, QString sql, bool utf16Text)
    : db_(db), statement_(statement), sql_(std::move(sql)), utf16Text_(utf16Text) {}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

// SQLite rejects a bind on a statement that has been stepped and not reset, so binding comes
// before the first step or after reset().
void SqliteStatement::bind(int index, const SqlValue& value) {
    int rc = SQLITE_OK;
    switch (value.kind()) {
        case SqlValueKind::null:
            rc = sqlite3_bind_null(statement_, index);
            break;
        case SqlValueKind::integer:
            rc = sqlite3_bind_int64(statement_, index, value.integer());
            break;
        case SqlValueKind::real:
            rc = sqlite3_bind_double(statement_, index, value.real());
            break;
        case SqlValueKind::text: {
            // The UTF-8 copy dies at the end of this case, so SQLITE_TRANSIENT makes SQLite take
            // its own copy. The length is passed explicitly, so the text does not end at an
            // embedded zero character.
            const QByteArray utf8 = value.text().toUtf8();
            // A non-null pointer even for empty text: a null pointer would bind NULL.
            rc = sqlite3_bind_text64(statement_, index, utf8.constData() ? utf8.constData() : "",
                                     static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case SqlValueKind::blob: {
            const QByteArray& bytes = value.blob();
            // An empty blob may come with a null data pointer, which SQLite would bind as NULL. A
            // zero-length zeroblob keeps it a blob.
            if (bytes.isEmpty())
                rc = sqlite3_bind_zeroblob(statement_, index, 0);
            else
                rc = sqlite3_bind_blob64(statement_, index, bytes.constData(),
                                         static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) throwFor(db_, rc, QStringLiteral("binding parameter %1 of: %2").arg(index).arg(sql_));
}

void SqliteStatement::bindAll(const SqlValues& values) {
    const int expected = parameterCount();
    // SQLite treats an unbound parameter as NULL, so a short list would run with silent NULLs. Two
    // values for three parameters throw here, before anything is bound.
    if (values.size() != expected)
        throw SqliteError(
            QStringLiteral("%1 values bound to %2 parameters of: %3").arg(values.size()).arg(expected).arg(sql_),
            SQLITE_RANGE, SQLITE_RANGE);
    // SQLite numbers parameters from 1, the list from 0: values[0] goes to parameter 1.
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

// A reset keeps the bound values; this call is what turns them back to NULL.
void SqliteStatement::clearBindings() {
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::parameterCount() const {
    return sqlite3_bind_parameter_count(statement_);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Resetting first leaves the statement ready for another run even though an exception follows.
    // The reset reports the same failure as the step, so throwFor still finds its code and message
    // on the connection.
    sqlite3_reset(statement_);
    throwFor(db_, rc, QLatin1String("running: ") + sql_);
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(statement_);
}

QString SqliteStatement::columnName(int index) const {
    return QString::fromUtf8(sqlite3_column_name(statement_, index));
}

bool SqliteStatement::columnIsNull(int index) const {
    return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

// SQLite converts when the stored class differs: NULL reads as 0, so call columnIsNull() where
// that matters.
qint64 SqliteStatement::columnInt64(int index) const {
    return sqlite3_column_int64(statement_, index);
}

double SqliteStatement::columnDouble(int index) const {
    return sqlite3_column_double(statement_, index);
}

// NULL and empty text both come back as an empty string that is not a null QString; columnIsNull()
// tells them apart. The text pointer is fetched before the size because fetching may convert the
// encoding, and the size must be that of the converted form.
QString SqliteStatement::columnText(int index) const {
    if (utf16Text_) {
        const auto* utf16 = static_cast<const char16_t*>(sqlite3_column_text16(statement_, index));
        const int bytes = sqlite3_column_bytes16(statement_, index);
        // The size is in bytes while QString counts 16-bit units: 10 bytes are 5 units.
        return utf16 ? QString::fromUtf16(utf16, bytes / 2) : QString(QLatin1String(""));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    const int size = sqlite3_column_bytes(statement_, index);
    return text ? QString::fromUtf8(text, size) : QString(QLatin1String(""));
}

QByteArray SqliteStatement::columnBlob(int index) const {
    const void* data = sqlite3_column_blob(statement_, index);
    const int size = sqlite3_column_bytes(statement_, index);
    // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both give an
    // empty array here.
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray("");
}

// The type is read before the value because SQLite leaves the reported type undefined once a
// column access has converted it. Each case then reads the column in its own class.
SqlValue SqliteStatement::columnValue(int index) const {
    switch (sqlite3_column_type(statement_, index)) {
        case SQLITE_INTEGER:
            return SqlValue(columnInt64(index));
        case SQLITE_FLOAT:
            return SqlValue(columnDouble(index));
        case SQLITE_TEXT:
            return SqlValue(columnText(index));
        case SQLITE_BLOB:
            return SqlValue(columnBlob(index));
        default:
            return SqlValue();
    }
}

// ---------------------------------------------------------------------------------------------
// StatementLease

StatementLease::StatementLease(SqliteStatement* statement, std::unique_ptr<SqliteStatement> owned, bool* inUse)
    : statement_(statement), owned_(std::move(owned)), inUse_(inUse) {}

// The source loses its statement pointer, which turns its destructor into a no-op. Otherwise the
// statement would be reset and marked free while the new lease still uses it.
StatementLease::StatementLease(StatementLease&& other) noexcept
    : statement_(other.statement_), owned_(std::move(other.owned_)), inUse_(other.inUse_) {
    other.statement_ = nullptr;
    other.inUse_ = nullptr;
}

// Resetting ends a query left half-read, for example when a row callback throws, and clearing the
// bindings keeps old values out of the next use. The flag is cleared last, once the statement is
// ready to lend. A statement owned by the lease has no flag and is finalized afterwards, when
// owned_ is destroyed.
StatementLease::~StatementLease() {
    if (!statement_) return;
    statement_->reset();
    statement_->clearBindings();
    if (inUse_) *inUse_ = false;
}

// ---------------------------------------------------------------------------------------------
// SqliteConnection

SqliteConnection::SqliteConnection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

// Cached statements are finalized before the handle is closed. If an uncached statement is still
// alive, sqlite3_close_v2 puts off the real close until that one is finalized too.
SqliteConnection::~SqliteConnection() {
    cache_.clear();
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path, OpenOptions options) {
    // NOMUTEX drops SQLite's own locking on the connection, so callers must keep to one thread at
    // a time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (options.mode) {
        case OpenMode::readOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::readWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case OpenMode::readWriteCreate:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the error text. The message is
        // built before that handle is closed; closing a null handle does nothing.
        const int extended = db ? sqlite3_extended_errcode(db) : rc;
        const QString message = QStringLiteral("%1 (code %2), while opening %3")
                                    .arg(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)))
                                    .arg(extended)
                                    .arg(path);
        sqlite3_close_v2(db);
        throw SqliteError(message, rc & 0xff, extended);
    }
    // From here on result codes arrive in extended form, which is why the throwing code masks them
    // with 0xff to get the primary code.
    sqlite3_extended_result_codes(db, 1);
    // Ownership passes to the object before the remaining setup, so a failure in one of the checks
    // below closes the handle.
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db, path));
    if (options.untrustedFile) {
        connection->check(sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr),
                          QStringLiteral("setting defensive mode"));
        connection->check(sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr),
                          QStringLiteral("turning the trusted schema off"));
        connection->executeScript(QStringLiteral("PRAGMA trusted_schema = OFF;"));
    }
    return connection;
}

void SqliteConnection::check(int resultCode, const QString& context) const {
    if (resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) return;
    throwFor(db_, resultCode, context);
}

// Statements that ran before a failing one keep their effect unless the caller has opened a
// transaction around the script.
void SqliteConnection::executeScript(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The text is copied out before sqlite3_free releases SQLite's buffer. Freeing a null
        // pointer is harmless, so the fallback branch needs no special case.
        const QString engineMessage = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        const int extended = sqlite3_extended_errcode(db_);
        throw SqliteError(QStringLiteral("%1 (code %2), while running: %3").arg(engineMessage).arg(extended).arg(sql),
                          rc & 0xff, extended);
    }
}

// Compiles the first statement in the text and ignores what follows it, so several statements
// belong in executeScript().
std::unique_ptr<SqliteStatement> SqliteConnection::prepareUncached(const QString& sql) {
    if (utf16Text_ < 0) {
        // The text encoding of the file decides only how text is read, never what is read.
        utf16Text_ = 0;
        sqlite3_stmt* probe = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA encoding", -1, &probe, nullptr) == SQLITE_OK &&
            sqlite3_step(probe) == SQLITE_ROW)
            utf16Text_ = qstrncmp(reinterpret_cast<const char*>(sqlite3_column_text(probe, 0)), "UTF-16", 6) == 0;
        sqlite3_finalize(probe);
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        throwFor(db_, rc, QLatin1String("preparing: ") + sql);
    }
    // Empty text or a lone comment compiles without error but yields no statement.
    if (!statement) throw SqliteError(QLatin1String("No statement in: ") + sql, SQLITE_MISUSE, SQLITE_MISUSE);
    return std::make_unique<SqliteStatement>(db_, statement, sql, utf16Text_ == 1);
}

// Drops at most one entry, the least recently used one that is not lent out. When all 64 are in
// use nothing is removed and the cache grows past its capacity, since removing a lent statement
// would leave its lease dangling.
void SqliteConnection::evictIfFull() {
    if (cache_.size() < cacheCapacity_) return;
    for (auto it = cacheOrder_.end(); it != cacheOrder_.begin();) {
        --it;
        const auto entry = cache_.value(*it);
        if (entry && !entry->inUse) {
            cache_.remove(*it);
            cacheOrder_.erase(it);
            return;
        }
    }
}

StatementLease SqliteConnection::prepare(const QString& sql) {
    auto found = cache_.constFind(sql);
    if (found != cache_.constEnd()) {
        const std::shared_ptr<CacheEntry>& entry = *found;
        // A running statement cannot serve a second user, as when a row callback runs the same SQL
        // again. The extra statement belongs to its lease and never enters the cache.
        if (entry->inUse) {
            auto fresh = prepareUncached(sql);
            SqliteStatement* raw = fresh.get();
            return StatementLease(raw, std::move(fresh), nullptr);
        }
        // splice moves the list node without invalidating iterators, so entry->order stays correct
        // after the move to the front.
        cacheOrder_.splice(cacheOrder_.begin(), cacheOrder_, entry->order);
        entry->inUse = true;
        return StatementLease(entry->statement.get(), nullptr, &entry->inUse);
    }
    // Compiling comes before eviction, so SQL that fails to compile neither costs another entry
    // its place nor enters the cache.
    auto statement = prepareUncached(sql);
    evictIfFull();
    auto entry = std::make_shared<CacheEntry>();
    entry->statement = std::move(statement);
    entry->inUse = true;
    cacheOrder_.push_front(sql);
    entry->order = cacheOrder_.begin();
    cache_.insert(sql, entry);
    // The lease holds a pointer to the entry's flag. The entry lives on the heap behind a
    // shared_ptr, so the flag keeps its address when the hash grows.
    return StatementLease(entry->statement.get(), nullptr, &entry->inUse);
}

ExecResult SqliteConnection::execute(const QString& sql, const SqlValues& binds) {
    StatementLease statement = prepare(sql);
    statement->bindAll(binds);
    while (statement->step()) {
    }
    // SQLite updates the change count only for INSERT, UPDATE and DELETE. After another statement,
    // such as CREATE TABLE, it still shows the count of the last such change.
    return ExecResult{changes(), lastInsertRowId()};
}

ResultRows SqliteConnection::select(const QString& sql, const SqlValues& binds) {
    StatementLease statement = prepare(sql);
    statement->bindAll(binds);
    const int columns = statement->columnCount();
    QStringList names;
    for (int i = 0; i < columns; ++i) names.append(statement->columnName(i));
    // One shared list of labels serves all rows of the result.
    const auto labels = std::make_shared<const QStringList>(std::move(names));
    ResultRows rows;
    while (statement->step()) {
        SqlValues values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i) values.append(statement->columnValue(i));
        rows.append(ResultRow(labels, std::move(values)));
    }
    return rows;
}

// The callback sees the live statement, positioned on the current row; it should read columns and
// leave stepping and resetting to this loop. If it throws, the lease still returns the statement.
void SqliteConnection::forEachRow(const QString& sql, const SqlValues& binds,
                                  const std::function<void(SqliteStatement&)>& onRow) {
    StatementLease statement = prepare(sql);
    statement->bindAll(binds);
    while (statement->step()) onRow(*statement);
}

qint64 SqliteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

qint64 SqliteConnection::changes() const {
    return sqlite3_changes64(db_);
}

qint64 SqliteConnection::userVersion() {
    const ResultRows rows = select(QStringLiteral("PRAGMA user_version"));
    return rows.isEmpty() ? 0 : rows.first().integer(u"user_version");
}

void SqliteConnection::setUserVersion(qint64 version) {
    // PRAGMA takes no parameters; the value is a number we format ourselves.
    executeScript(QStringLiteral("PRAGMA user_version = %1;").arg(version));
}

namespace {

// SQLite carries a single untyped pointer per function, so the std::function is boxed on the heap
// and handed over as that pointer.
struct FunctionBox {
    ScalarFunction function;
};

// SQLite calls this for each use of a registered function: arguments become SqlValues, the boxed
// function runs, and its result is converted back by kind.
void callScalar(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* box = static_cast<FunctionBox*>(sqlite3_user_data(context));
    SqlValues arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* value = argv[i];
        switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                arguments.append(SqlValue(static_cast<qint64>(sqlite3_value_int64(value))));
                break;
            case SQLITE_FLOAT:
                arguments.append(SqlValue(sqlite3_value_double(value)));
                break;
            case SQLITE_TEXT:
                arguments.append(SqlValue(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                                            sqlite3_value_bytes(value))));
                break;
            case SQLITE_BLOB: {
                const void* data = sqlite3_value_blob(value);
                arguments.append(SqlValue(data ? QByteArray(static_cast<const char*>(data), sqlite3_value_bytes(value))
                                               : QByteArray("")));
                break;
            }
            default:
                arguments.append(SqlValue());
                break;
        }
    }
    // SQLite's C code calls this, and an exception must not unwind through C frames. It becomes an
    // SQL error, which then makes the running statement fail and throw from step().
    try {
        const SqlValue result = box->function(arguments);
        switch (result.kind()) {
            case SqlValueKind::null:
                sqlite3_result_null(context);
                break;
            case SqlValueKind::integer:
                sqlite3_result_int64(context, result.integer());
                break;
            case SqlValueKind::real:
                sqlite3_result_double(context, result.real());
                break;
            case SqlValueKind::text: {
                const QByteArray utf8 = result.text().toUtf8();
                // As with binding, a null pointer would make the result NULL, so empty text points
                // at "". SQLite copies the bytes because the local buffer ends with this case.
                sqlite3_result_text64(context, utf8.constData() ? utf8.constData() : "",
                                      static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            case SqlValueKind::blob: {
                const QByteArray& bytes = result.blob();
                sqlite3_result_blob64(context, bytes.constData() ? bytes.constData() : "",
                                      static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
        }
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "user function failed", -1);
    }
}

void destroyBox(void* box) {
    delete static_cast<FunctionBox*>(box);
}

}  // namespace

void SqliteConnection::createFunction(const QString& name, int argumentCount, ScalarFunction function,
                                      bool deterministic) {
    // Ownership goes to SQLite, which calls destroyBox when the function is replaced or the
    // connection closes. An argumentCount of -1 accepts any number of arguments.
    auto* box = new FunctionBox{std::move(function)};
    int flags = SQLITE_UTF8;
    if (deterministic) flags |= SQLITE_DETERMINISTIC;
    // On failure SQLite calls destroyBox itself.
    const int rc = sqlite3_create_function_v2(db_, name.toUtf8().constData(), argumentCount, flags, box, &callScalar,
                                              nullptr, nullptr, &destroyBox);
    check(rc, QLatin1String("registering the function ") + name);
}

// Autocommit is off while a transaction is open, including one started through executeScript().
bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::transaction(const std::function<void()>& work) {
    // The depth covers calls nested in this method, inTransaction() a BEGIN issued elsewhere. An
    // outer call at depth 0 runs BEGIN, a call inside it uses norvex_sp1 and the next norvex_sp2,
    // so open savepoints have distinct names. With a BEGIN issued elsewhere, the first call uses
    // norvex_sp0.
    const bool nested = savepointDepth_ > 0 || inTransaction();
    const QString savepoint = QStringLiteral("norvex_sp%1").arg(savepointDepth_);
    executeScript(nested ? QLatin1String("SAVEPOINT ") + savepoint : QStringLiteral("BEGIN"));
    // Raised only once BEGIN or SAVEPOINT has succeeded, so a failure there leaves the depth
    // unchanged.
    ++savepointDepth_;
    try {
        work();
    } catch (...) {
        --savepointDepth_;
        try {
            // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must follow to
            // remove it. The outer transaction stays open and may go on if its caller handles the
            // exception.
            if (nested)
                executeScript(QLatin1String("ROLLBACK TO ") + savepoint + QLatin1String("; RELEASE ") + savepoint);
            else
                executeScript(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The original failure is the one to report.
        }
        throw;
    }
    --savepointDepth_;
    // Releasing a savepoint only merges its changes into the enclosing transaction; they become
    // permanent when the outermost one commits.
    executeScript(nested ? QLatin1String("RELEASE ") + savepoint : QStringLiteral("COMMIT"));
}

}  // namespace norvex::sql
