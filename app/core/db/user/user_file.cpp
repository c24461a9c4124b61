#include "core/db/user/user_file.h"

#include "core/db/sql/sql_errors.h"
#include "core/util/file_sync.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

namespace norvex {

namespace {

QString firstText(sql::SqliteConnection& connection, const QString& sql) {
    QString text;
    bool first = true;
    connection.forEachRow(sql, {}, [&](sql::SqliteStatement& row) {
        if (first) text = row.columnText(0);
        first = false;
    });
    return text;
}

// WAL lets a commit reach the file system with one append and no sync; with NORMAL a killed
// process loses nothing committed, and only a crash of the operating system can lose the last
// commits, never the file's consistency.
bool isDamage(const sql::SqliteError& error) {
    return error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT;
}

void applyJournalSettings(sql::SqliteConnection& connection) {
    // A file that cannot switch (read-only, busy, no shared memory) keeps its mode and still
    // serves; only a damaged file is a reason to fail here.
    QString mode;
    try {
        mode = firstText(connection, QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (const sql::SqliteError& error) {
        if (isDamage(error)) throw;
        mode = error.message();
    }
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        qDebug().noquote() << "user.sqlite: the journal stays as it was, not WAL:" << mode;
    connection.executeScript(QStringLiteral("PRAGMA synchronous=NORMAL;"));
    const QString synchronous = firstText(connection, QStringLiteral("PRAGMA synchronous"));
    if (synchronous != QLatin1String("1")) qDebug().noquote() << "user.sqlite: synchronous stays at" << synchronous;
}

// Why the file cannot serve as the database, or nothing when it can. Only reads: a damaged file
// is kept exactly as it was found.
std::optional<QString> damageOf(sql::SqliteConnection& connection) {
    try {
        const QString check = firstText(connection, QStringLiteral("PRAGMA quick_check(1)"));
        if (check != QLatin1String("ok")) return QLatin1String("quick_check: ") + check;
    } catch (const sql::SqliteError& error) {
        if (isDamage(error)) return error.message();
        throw;
    }
    return std::nullopt;
}

void renameOrFail(const QString& from, const QString& to) {
    if (const std::optional<QString> error = renameAside(from, to))
        throw StateError(QStringLiteral("user.sqlite: cannot move %1 to %2: %3").arg(from, to, *error));
}

// The damaged file keeps its log beside it under the new name, so the pair stays as it was;
// the shared-memory file holds nothing of the data and goes.
void moveAside(const QString& path, const QString& target) {
    renameOrFail(path, target);
    const QString wal = path + QLatin1String("-wal");
    if (QFileInfo::exists(wal)) renameOrFail(wal, target + QLatin1String("-wal"));
    QFile::remove(path + QLatin1String("-shm"));
    syncFolderOf(path);
}

[[noreturn]] void failCopy(sqlite3* destination, int code, const QString& target) {
    const QString message =
        QStringLiteral("user.sqlite: cannot copy to %1: %2 (code %3)")
            .arg(target, QString::fromUtf8(destination ? sqlite3_errmsg(destination) : sqlite3_errstr(code)))
            .arg(code);
    throw sql::SqliteError(message, code & 0xff, code);
}

}  // namespace

QString damagedCopyPath(const QString& path, const QDateTime& at) {
    const QString base = path + QLatin1String(".damaged-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo::exists(candidate + QLatin1String("-wal")); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

std::unique_ptr<sql::SqliteConnection> openUserFile(const QString& path, UserFileOpening& opening,
                                                    const QDateTime& now) {
    // SQLite cannot open a folder or an unreadable file at the name and fails every statement of
    // every start with "unable to open database file": it goes aside like a damaged file.
    if (isFileObstacle(path)) {
        const QString target = damagedCopyPath(path, now);
        qWarning().noquote() << "user.sqlite: something that is not a readable file stands at" << path
                             << "- it is kept as" << target << "and a new file is started";
        moveAside(path, target);
        opening.damagedCopy = target;
    }
    auto connection = sql::SqliteConnection::open(path);
    // Closing after a failed check must not fold a damaged file's log into it (and delete the
    // log): no checkpoint on close until the file proved sound.
    connection->check(sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr),
                      QStringLiteral("keeping the log at close"));
    const std::optional<QString> damage = damageOf(*connection);
    if (!damage) {
        connection->check(sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr),
                          QStringLiteral("checkpointing at close"));
        applyJournalSettings(*connection);
        return connection;
    }
    connection.reset();
    const QString target = damagedCopyPath(path, now);
    qWarning().noquote() << "user.sqlite: the file is damaged:" << *damage << "- it is kept as" << target
                         << "and a new file is started";
    moveAside(path, target);
    opening.damagedCopy = target;
    connection = sql::SqliteConnection::open(path);
    applyJournalSettings(*connection);
    return connection;
}

void copyOpenDatabase(sql::SqliteConnection& source, const QString& target) {
    const QString part = target + QLatin1String(".part");
    QFile::remove(part);
    sqlite3* destination = nullptr;
    int rc =
        sqlite3_open_v2(part.toUtf8().constData(), &destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        if (rc != SQLITE_OK) failCopy(destination, rc, target);
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source.handle(), "main");
        if (!backup) failCopy(destination, sqlite3_errcode(destination), target);
        rc = sqlite3_backup_step(backup, -1);
        const int finish = sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) failCopy(destination, rc, target);
        if (finish != SQLITE_OK) failCopy(destination, finish, target);
        // The destination commits with a full sync (its default); closing ends its journal.
        rc = sqlite3_close(destination);
        destination = nullptr;
        if (rc != SQLITE_OK) failCopy(nullptr, rc, target);
        renameOrFail(part, target);
        syncFolderOf(target);
    } catch (...) {
        if (destination) sqlite3_close_v2(destination);
        QFile::remove(part);
        QFile::remove(part + QLatin1String("-journal"));
        throw;
    }
}

}  // namespace norvex
