/*
 * Keeps the user's own dhikrs and their counts per day in two tables of the user database. The
 * work is handed to the database as jobs and comes back as futures, while the two watches run
 * their query again when their table changes. Day rows are distinct by day, dhikr and device, so
 * figures for a day are sums over rows, and mergeLog folds those rows into one entry per dhikr.
 * Days are text keys in local time, and ranges of days are compared as text.
 */
#include "features/tasbih/data/tasbih_repository.h"

#include "core/async/future_utils.h"
#include "core/db/sql/column_read.h"
#include "core/db/sql/live_query.h"
#include "core/util/day_key.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace norvex {

// Converting first makes the day turn at local midnight, whatever time zone the given time is in.
QString localDayKey(const QDateTime& time) {
    return dayKey(time.toLocalTime());
}

namespace {

const QString kDayTable = QStringLiteral("tasbih_day");
const QString kDhikrTable = QStringLiteral("tasbih_dhikr");

// A reference of blanks alone becomes none, so add and edit treat it like a missing one.
std::optional<QString> trimmedReference(const std::optional<QString>& reference) {
    if (!reference) return std::nullopt;
    const QString trimmed = reference->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

sql::Expr byUuid(const QString& uuid) {
    return sql::Expr{QStringLiteral("\"uuid\" = ?"), {sql::SqlValue(uuid)}};
}

// Removed dhikrs stay in the table with `deleted_at` set and are filtered out here. The id settles
// the order of rows with an equal sort order.
QList<Dhikr> mineOn(sql::SqliteConnection& connection) {
    static const QString select =
        selectAllSql<tasbihDhikrsTableDecl>() +
        QStringLiteral(" WHERE \"deleted_at\" IS NULL ORDER BY \"sort_order\" ASC, \"id\" ASC");
    QList<Dhikr> list;
    for (const TasbihDhikrRow& row : selectRows<tasbihDhikrsTableDecl>(connection, select))
        list.append(Dhikr::fromRow(row));
    return list;
}

// The day rows with what the log and today's figures read of them: day, dhikr, count and rounds.
QList<TasbihDayRow> dayRowsOn(sql::SqliteConnection& connection, const QString& tail, const sql::SqlValues& binds) {
    // The tail is appended to the select, so it begins with its own blank, and the binds follow
    // its question marks in order.
    return sql::selectFields(connection, tasbihDaysTableDecl, tail, binds, &TasbihDayRow::day, &TasbihDayRow::dhikr,
                             &TasbihDayRow::count, &TasbihDayRow::rounds);
}

qint64 sumOfCounts(const QList<TasbihDayRow>& rows) {
    qint64 total = 0;
    for (const TasbihDayRow& row : rows) total += row.count;
    return total;
}

}  // namespace

std::unique_ptr<sql::QueryWatch> TasbihRepository::watchMine(QObject* context,
                                                             std::function<void(const QList<Dhikr>&)> onList,
                                                             std::function<void(const QString&)> onError) const {
    // The query captures the database pointer and not `this`, so it does not need this repository
    // object to live on, but the database must.
    const UserDatabase* db = db_;
    return watchQuery<QList<Dhikr>>(
        *db_, {kDhikrTable}, context, [db] { return db->run([](sql::SqliteConnection& c) { return mineOn(c); }); },
        std::move(onList), std::move(onError));
}

QFuture<Dhikr> TasbihRepository::add(const QString& text, const std::optional<QString>& reference,
                                     std::optional<qint64> target) const {
    TasbihDhikrsCompanion values = TasbihDhikrsCompanion::insert(text.trimmed());
    values.reference = trimmedReference(reference);
    values.target = target;
    return db_->run([values](sql::SqliteConnection& connection) {
        // Insert and read back happen in one job, so the returned dhikr also has the values the
        // database filled in, such as its id.
        const qint64 id = sql::insertCompanion(connection, tasbihDhikrsCompanionDecl, values).lastInsertRowId;
        const QList<TasbihDhikrRow> rows = selectRows<tasbihDhikrsTableDecl>(
            connection, selectAllSql<tasbihDhikrsTableDecl>() + QStringLiteral(" WHERE \"id\" = ?"),
            {sql::SqlValue(id)});
        if (rows.isEmpty()) throw StateError(QStringLiteral("tasbih: the inserted dhikr was not found"));
        return Dhikr::fromRow(rows.first());
    });
}

QFuture<void> TasbihRepository::edit(const QString& uuid, const std::optional<QString>& reference,
                                     std::optional<qint64> target, const QString& text) const {
    TasbihDhikrsCompanion values;
    values.body = text.trimmed();
    values.reference = trimmedReference(reference);
    values.target = target;
    values.updatedAt = db_->now();
    // The number the update yields is dropped: the caller learns that the write ended, not whether
    // a row had this uuid.
    return db_->update(tasbihDhikrsCompanionDecl, values, byUuid(uuid)).then([](qint64) {});
}

// Only marks the row as deleted, which takes it out of the watched list. Its day rows are not
// touched and still count in the log.
QFuture<void> TasbihRepository::remove(const QString& uuid) const {
    const QDateTime now = db_->now();
    TasbihDhikrsCompanion values;
    values.deletedAt = std::optional<QDateTime>(now);
    values.updatedAt = now;
    return db_->update(tasbihDhikrsCompanionDecl, values, byUuid(uuid)).then([](qint64) {});
}

QFuture<std::optional<TasbihDayMark>> TasbihRepository::addToDay(const QString& dhikrId, qint64 rounds,
                                                                 qint64 count) const {
    // With nothing to add there is no write and no notice to the watchers, and the empty result
    // says so.
    if (count <= 0 && rounds <= 0) return readyFuture(std::optional<TasbihDayMark>());
    // The addition happens inside the statement, so no earlier read is needed: a row with count 33
    // and 1 round, given 33 and 1, returns 66 and 2. The insert names no device, so that column
    // takes its default.
    static const QString upsert = QStringLiteral(
        "INSERT INTO tasbih_day (day, dhikr, \"count\", rounds, updated_at) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(day, dhikr, device) DO UPDATE SET \"count\" = \"count\" + excluded.\"count\", "
        "rounds = rounds + excluded.rounds, updated_at = excluded.updated_at RETURNING \"count\", rounds");
    static const QSet<QString> changed{kDayTable};
    // The time is taken at the call, not when the job runs, so a count made just before midnight
    // stays with its day.
    const QDateTime now = db_->now();
    const QString day = localDayKey(now);
    const UserDatabase* db = db_;
    // The raw statement is outside what the typed layer reports, so its watchers are told here,
    // on the worker right after it ran (no continuation to set up on the caller's side).
    return db_->run(
        [db, day,
         binds = sql::SqlValues{sql::SqlValue(day), sql::SqlValue(dhikrId), sql::SqlValue(count), sql::SqlValue(rounds),
                                sql::SqlValue(now.toSecsSinceEpoch())}](sql::SqliteConnection& c) {
            std::optional<TasbihDayMark> mark;
            c.forEachRow(upsert, binds, [&](sql::SqliteStatement& row) {
                // Columns 0 and 1 follow the RETURNING list: the new count, then the new rounds.
                mark = TasbihDayMark{day, row.columnInt64(0), row.columnInt64(1)};
            });
            db->notifyTablesChanged(changed);
            return mark;
        });
}

// The given day is included, and days without a row are absent from the list. It keeps to one
// device value, where todayCountOf sums over all of them.
QFuture<QList<TasbihDayMark>> TasbihRepository::ownDaysSince(const QString& dhikrId, const QString& day) const {
    return db_->run([dhikrId, day](sql::SqliteConnection& connection) {
        QList<TasbihDayMark> marks;
        for (const TasbihDayRow& row :
             dayRowsOn(connection,
                       QStringLiteral(" WHERE \"dhikr\" = ? AND \"device\" = '' AND \"day\" >= ? ORDER BY \"day\""),
                       {sql::SqlValue(dhikrId), sql::SqlValue(day)}))
            marks.append(TasbihDayMark{row.day, row.count, row.rounds});
        return marks;
    });
}

// An empty job: its future finishes when its turn comes, which relies on the database running jobs
// in the order they were handed in.
QFuture<void> TasbihRepository::afterEarlierWrites() const {
    return db_->run([](sql::SqliteConnection&) {});
}

// The rows of all devices are added up; with no row the sum is 0.
QFuture<qint64> TasbihRepository::todayCountOf(const QString& dhikrId) const {
    const QString day = today();
    return db_->run([day, dhikrId](sql::SqliteConnection& connection) {
        return sumOfCounts(dayRowsOn(connection, QStringLiteral(" WHERE \"day\" = ? AND \"dhikr\" = ?"),
                                     {sql::SqlValue(day), sql::SqlValue(dhikrId)}));
    });
}

QFuture<qint64> TasbihRepository::todayTotal() const {
    const QString day = today();
    return db_->run([day](sql::SqliteConnection& connection) {
        return sumOfCounts(dayRowsOn(connection, QStringLiteral(" WHERE \"day\" = ?"), {sql::SqlValue(day)}));
    });
}

// Days keep the order in which they first appear in the rows. Two rows of one day and dhikr with
// counts 40 and 33 become one entry of 73, their rounds added likewise.
TasbihLog TasbihRepository::mergeLog(const QList<TasbihDayRow>& rows) {
    TasbihLog log;
    // Positions are kept instead of pointers, because appending can move the elements. `entryAt`
    // runs parallel to the log: its item i maps a dhikr to its place in day i.
    QHash<QString, qsizetype> dayAt;
    QList<QHash<QString, qsizetype>> entryAt;
    for (const TasbihDayRow& row : rows) {
        auto day = dayAt.constFind(row.day);
        if (day == dayAt.constEnd()) {
            // The size before the append is the index the new day will get, so this must come
            // first.
            day = dayAt.insert(row.day, log.size());
            log.append(TasbihLogDay{row.day, {}});
            entryAt.append(QHash<QString, qsizetype>());
        }
        TasbihLogDay& target = log[*day];
        QHash<QString, qsizetype>& entries = entryAt[*day];
        const auto entry = entries.constFind(row.dhikr);
        if (entry == entries.constEnd()) {
            entries.insert(row.dhikr, target.entries.size());
            target.entries.append(TasbihLogEntry{row.dhikr, row.count, row.rounds});
        } else {
            target.entries[*entry].count += row.count;
            target.entries[*entry].rounds += row.rounds;
        }
    }
    for (TasbihLogDay& day : log)
        std::stable_sort(day.entries.begin(), day.entries.end(),
                         [](const TasbihLogEntry& a, const TasbihLogEntry& b) { return a.count > b.count; });
    return log;
}

QFuture<TasbihLog> TasbihRepository::log() const {
    return db_->run([](sql::SqliteConnection& connection) {
        // The newest day comes first, which mergeLog preserves.
        return mergeLog(dayRowsOn(connection, QStringLiteral(" ORDER BY \"day\" DESC, \"count\" DESC"), {}));
    });
}

std::unique_ptr<sql::QueryWatch> TasbihRepository::watchLog(QObject* context,
                                                            std::function<void(const TasbihLog&)> onLog,
                                                            std::function<void(const QString&)> onError) const {
    // A copy is captured so that the query can run again after this object is gone.
    const TasbihRepository self = *this;
    return watchQuery<TasbihLog>(
        *db_, {kDayTable}, context, [self] { return self.log(); }, std::move(onLog), std::move(onError));
}

QFuture<void> TasbihRepository::prune() const {
    // 2505600 seconds are 29 days of 86400. The cut day itself is kept, so today and the 29 days
    // before it remain: on the 30th of a month the cut is the 1st.
    const QString cut = localDayKey(db_->now().addSecs(-2505600));
    return db_->deleteWhere(db_->tasbihDays(), sql::Expr{QStringLiteral("\"day\" < ?"), {sql::SqlValue(cut)}})
        .then([](qint64) {});
}

}  // namespace norvex
