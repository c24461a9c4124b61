/*
 * Exports the user tables and a filtered set of preferences as one JSON document, and merges such
 * a document back into the database and the preferences. Export reads the preferences first, then
 * the tables inside the database's run call. Restore goes the other way: the text is checked, the
 * rows are merged in one transaction, and only then are the settings written through the
 * preference store. backupTables and isBackupSettingKey bound both directions, so what they leave
 * out is neither saved nor restored. The work is chained through futures, and a document that
 * fails its check reaches the caller as a failed future.
 */
#include "core/backup/backup.h"

#include "core/async/follow_future.h"
#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/crash/crash_consent.h"
#include "core/db/user/user_database.h"
#include "core/json/json.h"
#include "core/prefs/pref_json.h"
#include "core/prefs/preference_store.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace norvex {

namespace {
namespace document_parts {

// The feature keys a backup holds besides every "settings." key.
const QSet<QString>& backupFeatureKeys() {
    // Also consulted on restore: a key removed from this set is ignored even when an older backup
    // holds it.
    static const QSet<QString> keys{
        QStringLiteral("app.whatsNewSeen"),    QStringLiteral("habits.streakNotes"),
        QStringLiteral("search.mode"),         QStringLiteral("tasmee.autoUpdateModel"),
        QStringLiteral("tasmee.firstUseSeen"), QStringLiteral("tasmee.last"),
        QStringLiteral("tasmee.mode"),         QStringLiteral("tasmee.onError"),
        QStringLiteral("tasmee.strictness"),   QStringLiteral("tasmee.toastSeconds"),
        QStringLiteral("tasmee.vibration"),
    };
    return keys;
}

// The rows of one table as the database stores them, "id" removed except for the reading position.
Json tableRows(sql::SqliteConnection& connection, const QString& table) {
    // A table without rows gives an empty array, not null, which the merge accepts as a table with
    // nothing to add.
    Json rows = Json::array();
    const bool keepId = table == QLatin1String("reading_positions");
    std::vector<std::string> names;
    std::vector<bool> skipped;
    // A table name cannot be bound as a parameter, so it is spliced in; callers must pass names
    // from backupTables only. Because of SELECT *, a column added to the schema is exported with
    // no change here.
    connection.forEachRow(
        QLatin1String("SELECT * FROM \"") + table + QLatin1Char('"'), {}, [&](sql::SqliteStatement& statement) {
            sqlite3_stmt* handle = statement.handle();
            const int count = statement.columnCount();
            // Names and skip flags are worked out once, on the first row, and reused by index for
            // the rest.
            if (names.empty()) {
                for (int i = 0; i < count; ++i) {
                    names.push_back(statement.columnName(i).toStdString());
                    skipped.push_back(!keepId && names.back() == "id");
                }
            }
            Json row = Json::object();
            for (int i = 0; i < count; ++i) {
                if (skipped[std::size_t(i)]) continue;
                Json& member = row[names[std::size_t(i)]];
                // SQLite types each value rather than the column, so the type is asked again for
                // every cell.
                switch (sqlite3_column_type(handle, i)) {
                    case SQLITE_INTEGER:
                        member = qint64(sqlite3_column_int64(handle, i));
                        break;
                    case SQLITE_FLOAT:
                        member = sqlite3_column_double(handle, i);
                        break;
                    case SQLITE_TEXT:
                        // Built from the byte count rather than up to a terminator, so text with
                        // an embedded NUL keeps its full length.
                        member = std::string(reinterpret_cast<const char*>(sqlite3_column_text(handle, i)),
                                             std::size_t(sqlite3_column_bytes(handle, i)));
                        break;
                    case SQLITE_BLOB:
                        // JSON has no form for raw bytes, so the whole export fails instead of
                        // leaving the value out unnoticed.
                        throw StateError(table + QStringLiteral(": a column holds raw bytes"));
                    default:
                        // SQL NULL is written as an explicit JSON null, so the column still
                        // appears in the row.
                        member = nullptr;
                }
            }
            rows.push_back(std::move(row));
        });
    return rows;
}

// The document checked as far as the restore reads it; what is not a backup fails with its
// message and writes nothing.
Json parseBackup(const QString& text) {
    Json document;
    try {
        document = Json::parse(text.toStdString());
    } catch (const Json::parse_error&) {
        throw BackupException(BackupException::notJson);
    }
    const Json* app = memberOf(document, "app");
    const Json* tables = memberOf(document, "tables");
    // Checked before the format, so JSON from elsewhere is reported as not a backup rather than as
    // one from a newer version.
    if (!document.is_object() || !app || !app->is_string() || jsonString(*app) != kBackupApp || !tables ||
        !tables->is_object())
        throw BackupException(BackupException::notBackup);
    const Json* format = memberOf(document, "format");
    // An unsigned number is compared as unsigned: 18446744073709551615 read as qint64 would be -1
    // and pass as an old format. A format that is missing or not an integer counts as unknown.
    const bool known = format && format->is_number_integer() &&
                       (format->is_number_unsigned() ? format->get<quint64>() <= quint64(kBackupFormat)
                                                     : format->get<qint64>() <= kBackupFormat);
    if (!known) throw BackupException(BackupException::newerVersion);
    return document;
}

// What a merge leaves for the caller: the row counts and the settings still to be written. The
// settings stay null when the document has none, and writeSettings then writes nothing.
struct Merged {
    qint64 added = 0;
    qint64 updated = 0;
    Json settings;
};

// Parses before opening the transaction, so a rejected document touches no table. The settings are
// handed back instead of written, because they belong to the preference store and not to this
// connection.
Merged mergeDocument(sql::SqliteConnection& connection, const QString& text,
                     const std::shared_ptr<sql::TableUpdates>& updates) {
    Json document = parseBackup(text);
    Merged merged;
    connection.transaction([&] {
        const Json& tables = document["tables"];
        // Walks the fixed list, not the document: unknown tables in the text are ignored, a table
        // absent from it is skipped, and rows are merged in the list's order whatever order the
        // text has.
        for (const QString& table : backupTables()) {
            const Json* rows = memberOf(tables, table.toUtf8().constData());
            if (!rows || !rows->is_array()) continue;
            const Backup::Columns columns = Backup::columnsOf(connection, table);
            for (const Json& row : *rows) {
                if (!row.is_object()) continue;
                switch (Backup::mergeRow(connection, table, columns, row)) {
                    case Backup::Merge::added:
                        ++merged.added;
                        break;
                    case Backup::Merge::updated:
                        ++merged.updated;
                        break;
                    case Backup::Merge::kept:
                        // A kept row counts as neither added nor updated, so the two totals can be
                        // less than the rows in the document.
                        break;
                }
            }
        }
    });
    // Every open query of the user database reads again, whatever the hooks saw.
    if (updates) {
        QSet<QString> all;
        connection.forEachRow(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"), {},
            [&](sql::SqliteStatement& statement) { all.insert(statement.columnText(0)); });
        updates->notify(all);
    }
    if (const Json* settings = memberOf(document, "settings")) merged.settings = std::move(*settings);
    return merged;
}

// Starts every accepted write at once and gives the number that succeeded. A failed write lowers
// that number but does not fail the result. With no store, no object or no usable key, the result
// is a ready 0.
QFuture<qint64> writeSettings(PreferenceStore* preferences, const Json& settings) {
    if (!preferences || !settings.is_object()) return readyFuture<qint64>(0);
    QList<QFuture<void>> writes;
    for (auto member = settings.begin(); member != settings.end(); ++member) {
        const QString key = QString::fromStdString(member.key());
        // Filtered again on restore because the text may hold keys that the export would not have
        // written.
        if (!isBackupSettingKey(key) || !isRestoredSettingKey(key)) continue;
        if (const std::optional<PrefValue> value = prefFromJson(*member)) writes.append(preferences->set(key, *value));
    }
    if (writes.isEmpty()) return readyFuture<qint64>(0);
    // Shared by the callbacks of all writes; the last one to settle finishes the promise. With
    // three writes of which one fails, pending goes 3, 2, 1, 0 and the result is 2. The counters
    // are plain integers, so the callbacks must not run on different threads at once.
    struct Count {
        QPromise<qint64> promise;
        qint64 written = 0;
        qsizetype pending = 0;
        void settle() {
            if (--pending > 0) return;
            promise.addResult(written);
            promise.finish();
        }
    };
    auto count = std::make_shared<Count>();
    count->promise.start();
    // Set to the full number before any write is followed; counting up in the loop could let a
    // write that had already finished bring it to zero too early.
    count->pending = writes.size();
    QFuture<qint64> result = count->promise.future();
    for (const QFuture<void>& write : writes)
        followFuture(
            write, preferences,
            [count] {
                // Must come before settle, which may publish the count.
                ++count->written;
                count->settle();
            },
            [count](const std::exception_ptr&) { count->settle(); });
    return result;
}

}  // namespace document_parts
}  // namespace

// The list drives both export and merge, so a new user table is backed up only once it is named
// here. Its order is the order in which rows are merged.
const QStringList& backupTables() {
    static const QStringList tables{
        QStringLiteral("bookmark_sets"),
        QStringLiteral("reading_positions"),
        QStringLiteral("khatma"),
        QStringLiteral("khatma_log"),
        QStringLiteral("khatma_pause"),
        QStringLiteral("reading_session"),
        QStringLiteral("session_attribution"),
        QStringLiteral("listening_session"),
        QStringLiteral("reflection"),
        QStringLiteral("srs_item"),
        QStringLiteral("memorization"),
        QStringLiteral("recitation_session"),
        QStringLiteral("recitation_verse"),
        QStringLiteral("recitation_word"),
        QStringLiteral("hifz_goal"),
        QStringLiteral("tasbih_dhikr"),
        QStringLiteral("tasbih_day"),
        QStringLiteral("prayer_log"),
        QStringLiteral("qada_count"),
    };
    return tables;
}

bool isBackupSettingKey(const QString& key) {
    using namespace document_parts;
    return key.startsWith(QLatin1String("settings.")) || backupFeatureKeys().contains(key);
}

// The crash report choice is never taken from a document, so a restore leaves the one made on this
// device as it is. Only the restore side applies this check.
bool isRestoredSettingKey(const QString& key) {
    return key != kCrashReportsOptInKey;
}

QString backupTimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Floor rounds towards the past, also before 1970: one microsecond before the epoch falls on
    // the previous day and gives 1969-12-31T23:59:59.999999Z, where truncation would leave a
    // negative clock time.
    const auto micros = floor<microseconds>(time);
    const auto day = floor<days>(micros);
    const year_month_day date{day};
    const hh_mm_ss clock{micros - day};
    const auto fraction = clock.subseconds().count();
    QString text = QString::asprintf("%04d-%02u-%02uT%02d:%02d:%02d.%03d", int(date.year()), unsigned(date.month()),
                                     unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                                     int(clock.seconds().count()), int(fraction / 1000));
    // The last three digits appear only when needed: 120000 microseconds gives .120, while 123456
    // gives .123 followed by 456.
    if (fraction % 1000 != 0) text += QString::asprintf("%03d", int(fraction % 1000));
    return text + QLatin1Char('Z');
}

// The preference store may be null: an export then has no settings member and a restore writes no
// settings.
Backup::Backup(const UserDatabase& database, PreferenceStore* preferences)
    : database_(database), preferences_(preferences) {}

QFuture<QString> Backup::exportDocument() const {
    using namespace document_parts;
    // Stays empty without a store, which leaves the member out; a store with no matching keys
    // still gives an empty object.
    std::optional<Json> settings;
    if (preferences_) {
        settings = Json::object();
        for (const QString& key : preferences_->keys()) {
            if (!isBackupSettingKey(key)) continue;
            if (const std::optional<PrefValue> value = preferences_->get(key))
                (*settings)[key.toStdString()] = toJsonValue(*value);
        }
    }
    return database_.run([settings = std::move(settings)](sql::SqliteConnection& connection) {
        Json tables = Json::object();
        // One read transaction: every table comes from the same snapshot.
        connection.transaction([&] {
            for (const QString& table : backupTables()) tables[table.toStdString()] = tableRows(connection, table);
        });
        Json document = Json::object();
        document["app"] = toJson(kBackupApp);
        // The format is what parseBackup compares on restore; the schema number takes no part in
        // that check.
        document["format"] = kBackupFormat;
        document["schema"] = kUserSchemaVersion;
        document["createdAt"] = toJson(backupTimeText(std::chrono::system_clock::now()));
        document["tables"] = std::move(tables);
        if (settings) document["settings"] = *settings;
        return QString::fromUtf8(dumpJson(document));
    });
}

QFuture<BackupResult> Backup::restore(const QString& text) const {
    using namespace document_parts;
    std::shared_ptr<sql::TableUpdates> updates = database_.hasChangeNotices() ? database_.tableUpdates() : nullptr;
    PreferenceStore* preferences = preferences_;
    // Without a store there is no context object to continue on and nothing to write, so the merge
    // alone gives the result, with 0 settings.
    if (!preferences)
        return database_.run([text, updates](sql::SqliteConnection& connection) {
            const Merged merged = mergeDocument(connection, text, updates);
            return BackupResult{merged.added, merged.updated, 0};
        });
    QFuture<Merged> merged = database_.run(
        [text, updates](sql::SqliteConnection& connection) { return mergeDocument(connection, text, updates); });
    // The store is the context of both steps. If it is destroyed before they run, the returned
    // future is cancelled, although the rows may already be merged. A failed merge skips both
    // steps and travels on to the caller. The outer step returns a future itself, hence the
    // unwrap.
    return (merged | thenOn(preferences,
                            [preferences](const Merged& done) {
                                return writeSettings(preferences, done.settings) |
                                       thenOn(preferences,
                                              [added = done.added, updated = done.updated](qint64 settings) {
                                                  return BackupResult{added, updated, settings};
                                              });
                            }))
        .unwrap();
}

// Applies the same key filters as a full restore but touches no table; the future gives the number
// of settings written.
QFuture<qint64> Backup::restoreSettings(const Json& settings) const {
    using namespace document_parts;
    return writeSettings(preferences_, settings);
}

}  // namespace norvex
