#pragma once

// The file "user.sqlite" as the worker opens it: the journal settings that make a commit
// survive the death of the process, the check that moves a damaged file aside instead of
// failing every start, and the copy of the open database to another file.

#include "core/db/sql/sqlite_connection.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace norvex {

// What the open found. Written by the open on the worker; read by later tasks on the same
// worker, which run after it.
struct UserFileOpening {
    // Set when the file under the database's name was not a readable database: it was moved
    // here (with its "-wal" file beside it) and a new, empty database took the name.
    QString damagedCopy;
};

// Opens (or creates) the database at `path`: "PRAGMA journal_mode=WAL" and
// "PRAGMA synchronous=NORMAL", both read back (a file system without shared memory keeps the
// file's mode; one debug line says so). A file that SQLite calls not a database or malformed,
// or whose "PRAGMA quick_check" fails, is moved to damagedCopyPath(path, now) and a fresh file
// is opened in its place; `opening` records where the old one went. So is something that
// cannot be read as a file at all (a folder, a file without read permission). Other failures
// pass on.
std::unique_ptr<sql::SqliteConnection> openUserFile(const QString& path, UserFileOpening& opening,
                                                    const QDateTime& now = QDateTime::currentDateTime());

// path + ".damaged-" + the local time as yyyyMMdd-HHmmss; "-2", "-3", … when that name is taken.
QString damagedCopyPath(const QString& path, const QDateTime& at);

// Copies the database open on `source` to the file `target` through SQLite's online backup, so
// the copy holds every committed transaction, also those that still live only in the "-wal"
// file, and none that is uncommitted. The copy is written beside `target` and renamed over it
// only when complete (synced, the folder too), so a `target` that exists is always whole.
void copyOpenDatabase(sql::SqliteConnection& source, const QString& target);

}  // namespace norvex
