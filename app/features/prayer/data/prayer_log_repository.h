#pragma once

// The only code that reads or writes the prayer log ("prayer_log": one row per day and prayer;
// a cleared mark keeps its row with `deleted_at` set) and the missed-prayer counts
// ("qada_count": one row per prayer). Every operation runs on the database's worker; each write
// reads and writes inside one transaction, so writes asked for one after the other act in that
// order, each on what the one before left. No outbox entry is written for these tables.

#include "core/db/sql/live_value.h"
#include "core/db/user/user_database.h"
#include "core/settings/settings_enums.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QDate>
#include <QFuture>
#include <QMap>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// "2025-03-07": the date's own year (four digits), month and day (two digits), zero-padded.
QString prayerLogDayKey(const QDate& date);
// The date of a day key written exactly that way ("2025-3-7", "2025-02-30" and "x" are none).
std::optional<QDate> prayerLogDayOf(const QString& key);

// The marked prayers of one day.
using DayMarks = QMap<PrayerKind, PrayedHow>;
// The missed prayers still to make up, by prayer; a prayer without a row is absent.
using QadaCounts = QMap<PrayerKind, qint64>;

inline constexpr qint64 kQadaMaximum = 99999;

struct WeekSummary {
    // Every PrayedHow is present, 0 when none.
    QMap<PrayedHow, qint64> counts{{PrayedHow::onTime, 0}, {PrayedHow::late, 0}, {PrayedHow::jamaah, 0}};
    int days = 7;
    qint64 total() const;
    bool operator==(const WeekSummary&) const = default;
};

class PrayerLogRepository {
public:
    explicit PrayerLogRepository(const UserDatabase& database) : db_(&database) {}

    // Sets the prayer's mark of that day, or clears it with none (a prayer never marked is left
    // without a row).
    QFuture<void> mark(const QDate& date, PrayerKind kind, std::optional<PrayedHow> how) const;
    // The marks of that day, read once.
    QFuture<DayMarks> dayMarks(const QDate& date) const;
    // The marks of that day, now and after every change of the log.
    std::unique_ptr<sql::QueryWatch> watchDay(const QDate& date, QObject* context,
                                              std::function<void(const DayMarks&)> onMarks,
                                              std::function<void(const QString&)> onError = {}) const;
    // The seven days ending on `date`, read once.
    QFuture<WeekSummary> weekSummary(const QDate& date) const;
    QFuture<QadaCounts> qadaCounts() const;
    // The counts, now and after every change of them.
    std::unique_ptr<sql::QueryWatch> watchQada(QObject* context, std::function<void(const QadaCounts&)> onCounts,
                                               std::function<void(const QString&)> onError = {}) const;
    // Adds `delta` to the prayer's count, kept within 0..99999; answers with the new count.
    QFuture<qint64> adjustQada(PrayerKind kind, qint64 delta) const;
    // Marks on time each of the five prayers that has no mark in `shown`, in one transaction; a
    // prayer marked in the log meanwhile keeps its mark.
    QFuture<void> markAllOnTime(const QDate& date, const DayMarks& shown) const;

private:
    const UserDatabase* db_;
};

inline const Provider<PrayerLogRepository> prayerLogRepositoryProvider{
    "prayerLogRepositoryProvider", [](Ref& ref) { return PrayerLogRepository(ref.watch(userDatabaseProvider)); }};

// One day's live marks, or why there are none: a key that names no day, or a failed read.
struct DayMarksView {
    DayMarks marks{};
    QString error{};
    bool failed() const { return !error.isEmpty(); }
    bool operator==(const DayMarksView&) const = default;
};
using DayMarksLive = LiveValue<DayMarksView>;

// The live marks of the day named by a day key. A key that is not written as prayerLogDayKey
// writes it gives the error state at once and watches nothing. A member lives while somebody
// listens to it.
std::shared_ptr<DayMarksLive> liveDayMarks(const PrayerLogRepository& repository, const QString& key);
inline const Family<std::shared_ptr<DayMarksLive>, QString> dayMarksProvider{
    "dayMarksProvider",
    [](Ref& ref, const QString& key) { return liveDayMarks(ref.watch(prayerLogRepositoryProvider), key); },
    Lifetime::autoDispose};

// The live missed-prayer counts.
inline const NotifierProvider<LiveValue<QadaCounts>> qadaCountsProvider{
    "qadaCountsProvider", [](Ref& ref) {
        auto value = std::make_shared<LiveValue<QadaCounts>>();
        LiveValue<QadaCounts>* target = value.get();
        value->hold(ref.watch(prayerLogRepositoryProvider).watchQada(target, [target](const QadaCounts& counts) {
            target->set(counts);
        }));
        return value;
    }};

}  // namespace norvex
