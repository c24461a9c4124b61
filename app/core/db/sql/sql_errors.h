#pragma once

#include "core/errors/errors.h"

namespace norvex::sql {

// A failure reported by the SQLite engine. `code` is the primary result code (SQLITE_READONLY,
// SQLITE_CONSTRAINT, ...), `extendedCode` the extended one.
class SqliteError : public NorvexError {
public:
    SqliteError(const QString& message, int code, int extendedCode)
        : NorvexError(message), code_(code), extendedCode_(extendedCode) {}
    int code() const { return code_; }
    int extendedCode() const { return extendedCode_; }

private:
    int code_;
    int extendedCode_;
};

// A NULL (or a missing value) where a column that is not nullable is mapped.
class NullValueError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// A row or partial row that failed its table's integrity check; no SQL was run.
class InvalidDataError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

}  // namespace norvex::sql
