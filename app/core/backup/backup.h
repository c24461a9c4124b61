#pragma once

// The backup: the user's personal tables and settings in one JSON document, and the merge of such
// a document into this device's data. A restore never deletes anything: a missing row is added, a
// row the document holds in a newer state overwrites the local one, every other row stays.
//
// Every read and write of the database runs as one task on its worker: the export reads all
// tables inside one read transaction (a concurrent write cannot tear it), the restore merges all
// tables inside one transaction (a failing row rolls back every row and writes no setting). The
// preference store is read and written on the thread that owns it (the calling thread).

#include "core/db/sql/sql_value.h"
#include "core/errors/errors.h"
#include "core/json/json_fwd.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <utility>

namespace norvex {

class PreferenceStore;
class UserDatabase;
namespace sql {
class SqliteConnection;
}

inline constexpr qint64 kBackupFormat = 1;
inline const QString kBackupApp = QStringLiteral("norvex");
// A larger file is refused before it is read.
inline constexpr qint64 kMaxBackupBytes = 256LL * 1024 * 1024;

// The 19 tables of a backup, in the order the document lists and the restore merges them.
const QStringList& backupTables();
// The tables whose merged rows are recorded in the outbox for sync.
bool isBackupOutboxTable(const QString& table);
// Whether a preference key belongs in a backup: every "settings." key and a few feature keys.
bool isBackupSettingKey(const QString& key);
// Whether a backed-up key is written back by a restore. Consent to crash reports belongs to the
// device it was given on: it is exported but never restored.
bool isRestoredSettingKey(const QString& key);
// The export time in UTC: "2026-03-01T09:00:00.123Z", with three more digits of microseconds
// only when they are not zero ("…00.123456Z").
QString backupTimeText(std::chrono::system_clock::time_point time);

struct BackupResult {
    qint64 added = 0;
    qint64 updated = 0;
    qint64 settings = 0;
    bool operator==(const BackupResult&) const = default;
};

// A document that cannot be restored; `message()` is one of the three texts below.
class BackupException : public NorvexError {
public:
    explicit BackupException(const QString& message) : NorvexError(message) {}
    QString toText() const { return QStringLiteral("BackupException: ") + message(); }

    static inline const QString notJson = QStringLiteral("not JSON");
    static inline const QString newerVersion = QStringLiteral("made by a newer version");
    static inline const QString notBackup = QStringLiteral("not a Norvex backup");
};

class Backup {
public:
    // Neither is owned; without a preference store the document has no "settings" and a restore
    // writes none.
    Backup(const UserDatabase& database, PreferenceStore* preferences);

    // The document as text. The settings are taken now, the tables on the worker. A value of raw
    // bytes fails with StateError naming its table; database failures pass unchanged.
    QFuture<QString> exportDocument() const;

    // Merges the document and then writes its settings. Fails with BackupException for a text
    // that is no backup (nothing written) and with the database's error for a failed merge
    // (everything rolled back).
    QFuture<BackupResult> restore(const QString& text) const;
    // Writes the allowed members of `settings` with their JSON kind; answers with the number of
    // keys whose write the store reported as successful.
    QFuture<qint64> restoreSettings(const Json& settings) const;

    // ----- the steps of the merge (worker side), public for their tests -----
    struct Column {
        QString name;
        bool key = false;  // part of the primary key
        bool notNull = false;
        bool required = false;  // NOT NULL without an SQL default
        QString type;           // the declared type: "INTEGER", "REAL", "TEXT"
    };
    using Columns = QList<Column>;
    enum class Merge { added, updated, kept };
    // A natural-key condition with "?" placeholders and its values in placeholder order.
    struct Where {
        QString sql;
        sql::SqlValues args;
    };
    // A row of the document reduced to the table's columns, in the document's member order.
    using CleanRow = QList<std::pair<QString, sql::SqlValue>>;

    static Columns columnsOf(sql::SqliteConnection& connection, const QString& table);
    // The row's columns that the table has and whose values suit them; none when the row cannot
    // be used (a value of another kind than its column's, a required column without a value).
    static std::optional<CleanRow> cleanRow(const QString& table, const Columns& columns, const Json& row);
    static Merge mergeRow(sql::SqliteConnection& connection, const QString& table, const Columns& columns,
                          const Json& row);
    static std::optional<Where> naturalKey(const QString& table, const CleanRow& row);
    // Each answers whether a row was written: a clash with another unique key writes nothing.
    static bool insertRow(sql::SqliteConnection& connection, const QString& table, const CleanRow& row);
    static bool updateRow(sql::SqliteConnection& connection, const QString& table, const CleanRow& row,
                          const Where& where);
    static void recordOutbox(sql::SqliteConnection& connection, const QString& table, const Where& where);

private:
    const UserDatabase& database_;
    PreferenceStore* preferences_;
};

}  // namespace norvex
