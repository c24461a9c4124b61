/*
 * Keeps the daily prayer marks and the missed-prayer counts in two tables, and offers them as
 * single reads and as live watches. The public methods capture plain values and hand a closure to
 * the database; the helpers in the unnamed namespace work on the connection they are given, so
 * several can share one transaction. Reads for display skip rows with a deletion time, while
 * writes find those rows too and bring them back. Prayers and marks are stored by name, and a name
 * that matches no enum value is left out of the results.
 */
#include "features/prayer/data/prayer_log_repository.h"

#include "core/db/sql/column_read.h"
#include "core/db/sql/live_query.h"
#include "core/util/enum_names.h"

#include <QDebug>

#include <algorithm>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// The watches name their table with these, so they have to match the tables that the declarations
// read and write.
const QString kPrayerLogTable = u"prayer_log"_s;
const QString kQadaTable = u"qada_count"_s;

sql::Expr prayerLogRowId(qint64 id) {
    return sql::Expr{u"\"id\" = ?"_s, {sql::SqlValue(id)}};
}

// Stricter than `toInt`, which would accept a sign, as in "+025". An empty text passes, so the
// caller checks the length first.
bool asciiDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The id of the prayer's row of that day, cleared or not.
std::optional<qint64> prayerLogRowOf(sql::SqliteConnection& c, const QString& key, PrayerKind kind) {
    const QList<PrayerLogRow> rows =
        sql::selectFields(c, prayerLogsTableDecl, u" WHERE \"day\" = ? AND \"prayer\" = ?"_s,
                          {sql::SqlValue(key), sql::SqlValue(toName(kind))}, &PrayerLogRow::id);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().id;
}

// One mark on the worker, inside the caller's transaction.
void markOn(sql::SqliteConnection& c, const QString& key, PrayerKind kind, std::optional<PrayedHow> how,
            const QDateTime& now) {
    // An existing row is reused even when cleared, which keeps one row per day and prayer. With no
    // row and no mark to set, nothing is written.
    if (const std::optional<qint64> id = prayerLogRowOf(c, key, kind)) {
        PrayerLogsCompanion values;
        values.updatedAt = now;
        // Setting a mark writes an empty deletion time, which brings a cleared row back into the
        // reads; clearing writes the time and leaves the old `how` in the row.
        values.deletedAt = how ? std::optional<QDateTime>() : std::optional<QDateTime>(now);
        if (how) values.how = toName(*how);
        sql::updateCompanion(c, prayerLogsCompanionDecl, values, prayerLogRowId(*id));
    } else if (how) {
        sql::insertCompanion(c, prayerLogsCompanionDecl, PrayerLogsCompanion::insert(key, toName(kind), toName(*how)));
    }
}

DayMarks dayMarksOn(sql::SqliteConnection& c, const QString& key) {
    DayMarks marks;
    for (const PrayerLogRow& row :
         sql::selectFields(c, prayerLogsTableDecl, u" WHERE \"day\" = ? AND \"deleted_at\" IS NULL"_s,
                           {sql::SqlValue(key)}, &PrayerLogRow::prayer, &PrayerLogRow::how)) {
        const std::optional<PrayerKind> kind = tryFromName<PrayerKind>(row.prayer);
        const std::optional<PrayedHow> how = tryFromName<PrayedHow>(row.how);
        // One unreadable row costs only its own mark; the rest of the day is still returned.
        if (kind && how) marks.insert(*kind, *how);
    }
    return marks;
}

QadaCounts qadaCountsOn(sql::SqliteConnection& c) {
    QadaCounts counts;
    for (const QadaRow& row : sql::selectFields(c, qadaCountsTableDecl, u" WHERE \"deleted_at\" IS NULL"_s, {},
                                                &QadaRow::prayer, &QadaRow::count))
        if (const std::optional<PrayerKind> kind = tryFromName<PrayerKind>(row.prayer)) counts.insert(*kind, row.count);
    return counts;
}

}  // namespace

// The fixed width makes the order of keys as text the order of the dates, for years of up to four
// digits; the range in `weekSummary` depends on it.
QString prayerLogDayKey(const QDate& date) {
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

std::optional<QDate> prayerLogDayOf(const QString& key) {
    // Fixes the length and the dashes first, so the slices below stay within the text.
    if (key.size() != 10 || key[4] != u'-' || key[7] != u'-') return std::nullopt;
    const QStringView text(key);
    if (!asciiDigits(text.sliced(0, 4)) || !asciiDigits(text.sliced(5, 2)) || !asciiDigits(text.sliced(8, 2)))
        return std::nullopt;
    const QDate date(text.sliced(0, 4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt());
    // The digits alone would let "2025-02-30" through; the calendar check refuses it.
    if (!date.isValid()) return std::nullopt;
    return date;
}

qint64 WeekSummary::total() const {
    qint64 sum = 0;
    for (qint64 count : counts) sum += count;
    return sum;
}

QFuture<void> PrayerLogRepository::mark(const QDate& date, PrayerKind kind, std::optional<PrayedHow> how) const {
    // The key and the time are taken when the call is made, not when the worker gets to it, and
    // the closure holds copies because it may run after this method has returned.
    return db_->transaction([key = prayerLogDayKey(date), kind, how, now = db_->now()](sql::SqliteConnection& c) {
        markOn(c, key, kind, how, now);
    });
}

QFuture<DayMarks> PrayerLogRepository::dayMarks(const QDate& date) const {
    return db_->run([key = prayerLogDayKey(date)](sql::SqliteConnection& c) { return dayMarksOn(c, key); });
}

std::unique_ptr<sql::QueryWatch> PrayerLogRepository::watchDay(const QDate& date, QObject* context,
                                                               std::function<void(const DayMarks&)> onMarks,
                                                               std::function<void(const QString&)> onError) const {
    // The watch reads again later, so it takes a copy of the repository instead of `this`. The
    // copy holds only the database's address, so the database must outlive the watch. Any change
    // to the table causes a new read, even one that concerns another day.
    const PrayerLogRepository self = *this;
    return watchQuery<DayMarks>(
        *db_, {kPrayerLogTable}, context, [self, date] { return self.dayMarks(date); }, std::move(onMarks),
        std::move(onError));
}

QFuture<WeekSummary> PrayerLogRepository::weekSummary(const QDate& date) const {
    // BETWEEN includes both ends, hence six days back and not seven: for 2025-03-07 the range is
    // 2025-03-01 to 2025-03-07.
    return db_->run([from = prayerLogDayKey(date.addDays(-6)), to = prayerLogDayKey(date)](sql::SqliteConnection& c) {
        WeekSummary summary;
        for (const PrayerLogRow& row :
             sql::selectFields(c, prayerLogsTableDecl, u" WHERE \"day\" BETWEEN ? AND ? AND \"deleted_at\" IS NULL"_s,
                               {sql::SqlValue(from), sql::SqlValue(to)}, &PrayerLogRow::prayer, &PrayerLogRow::how)) {
            const std::optional<PrayedHow> how = tryFromName<PrayedHow>(row.how);
            // The prayer's name is only tested, not used: a row counts under the same condition as
            // in `dayMarksOn`, so the summary agrees with the days' marks.
            if (how && tryFromName<PrayerKind>(row.prayer)) ++summary.counts[*how];
        }
        return summary;
    });
}

QFuture<QadaCounts> PrayerLogRepository::qadaCounts() const {
    return db_->run([](sql::SqliteConnection& c) { return qadaCountsOn(c); });
}

std::unique_ptr<sql::QueryWatch> PrayerLogRepository::watchQada(QObject* context,
                                                                std::function<void(const QadaCounts&)> onCounts,
                                                                std::function<void(const QString&)> onError) const {
    const PrayerLogRepository self = *this;
    return watchQuery<QadaCounts>(
        *db_, {kQadaTable}, context, [self] { return self.qadaCounts(); }, std::move(onCounts), std::move(onError));
}

QFuture<qint64> PrayerLogRepository::adjustQada(PrayerKind kind, qint64 delta) const {
    return db_->transaction([name = toName(kind), delta, now = db_->now()](sql::SqliteConnection& c) {
        // The count is read in the transaction that writes it, so two quick taps of +1 add up to 2
        // and neither is lost.
        const QList<QadaRow> rows = sql::selectFields(c, qadaCountsTableDecl, u" WHERE \"prayer\" = ?"_s,
                                                      {sql::SqlValue(name)}, &QadaRow::id, &QadaRow::count);
        const qint64 before = rows.isEmpty() ? 0 : rows.first().count;
        // Added apart from the clamp so that a delta near the 64-bit limits cannot overflow.
        const qint64 room = delta >= 0 ? kQadaMaximum - before : -before;
        // `room` is the furthest the count may move in the direction of `delta`. From 99990 with
        // +20 the room is 9 and the result 99999; from 3 with -5 the room is -3 and the result 0.
        const qint64 next = before + (delta >= 0 ? std::min(delta, room) : std::max(delta, room));
        if (!rows.isEmpty()) {
            QadaCountsCompanion values;
            values.count = next;
            values.updatedAt = now;
            // `qadaCounts` skips rows with a deletion time, so an adjusted row must have none to
            // be seen.
            values.deletedAt = std::optional<QDateTime>();
            sql::updateCompanion(c, qadaCountsCompanionDecl, values,
                                 sql::Expr{u"\"id\" = ?"_s, {sql::SqlValue(rows.first().id)}});
        } else if (next != 0) {
            // Reached only for a result other than 0: a prayer without a row already stands for
            // none missed, so -1 on it answers 0 and creates no row.
            QadaCountsCompanion values = QadaCountsCompanion::insert(name);
            values.count = next;
            sql::insertCompanion(c, qadaCountsCompanionDecl, values);
        }
        return next;
    });
}

QFuture<void> PrayerLogRepository::markAllOnTime(const QDate& date, const DayMarks& shown) const {
    return db_->transaction([key = prayerLogDayKey(date), shown, now = db_->now()](sql::SqliteConnection& c) {
        // `shown` may be out of date by now, so the log is read again here. Both are needed: the
        // log protects a mark made meanwhile, and `shown` keeps a prayer that was displayed as
        // marked, then cleared, from being marked again.
        const DayMarks stored = dayMarksOn(c, key);
        for (PrayerKind kind : kFivePrayers)
            if (!shown.contains(kind) && !stored.contains(kind)) markOn(c, key, kind, PrayedHow::onTime, now);
    });
}

std::shared_ptr<DayMarksLive> liveDayMarks(const PrayerLogRepository& repository, const QString& key) {
    auto value = std::make_shared<DayMarksLive>();
    const std::optional<QDate> date = prayerLogDayOf(key);
    if (!date) {
        value->set(DayMarksView{{}, u"Not a day: "_s + key});
        return value;
    }
    // The callbacks take a plain pointer because `value` itself holds the watch; a shared pointer
    // in them would make the two keep each other alive.
    DayMarksLive* target = value.get();
    value->hold(repository.watchDay(
        *date, target,
        [target](const DayMarks& marks) {
            target->set(DayMarksView{marks, {}});
        },
        [target, key](const QString& error) {
            qWarning().noquote() << u"dayMarksProvider("_s + key + u"): "_s + error;
            // A failed read replaces the marks shown so far with an empty day and the error; the
            // next successful read clears the error.
            target->set(DayMarksView{{}, error});
        }));
    return value;
}

}  // namespace norvex
