#pragma once

// The only code of the dhikr counter that reads or writes its two tables: the user's own adhkar
// ("tasbih_dhikr", rows marked deleted, never removed) and the daily counts ("tasbih_day", one
// row per day, dhikr and device; every read sums the devices).

#include "core/db/sql/live_value.h"
#include "core/db/user/user_database.h"
#include "features/tasbih/domain/dhikr.h"

#include <QDateTime>
#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// The local day of a moment: year without leading zeros, two-digit month and day ("2026-03-07").
QString localDayKey(const QDateTime& time);

struct TasbihLogEntry {
    QString dhikr;
    qint64 count = 0;
    qint64 rounds = 0;
    bool operator==(const TasbihLogEntry&) const = default;
};
struct TasbihLogDay {
    QString day;
    // Highest total first.
    QList<TasbihLogEntry> entries;
    bool operator==(const TasbihLogDay&) const = default;
};
// Newest day first.
using TasbihLog = QList<TasbihLogDay>;

// This device's row of one dhikr on one day: what an addition left in it, or what a read found.
struct TasbihDayMark {
    QString day;
    qint64 count = 0;
    qint64 rounds = 0;
    bool operator==(const TasbihDayMark&) const = default;
};

class TasbihRepository {
public:
    explicit TasbihRepository(const UserDatabase& database) : db_(&database) {}

    // The live rows by sort order then id, emitted now and after every change of the table.
    std::unique_ptr<sql::QueryWatch> watchMine(QObject* context, std::function<void(const QList<Dhikr>&)> onList,
                                               std::function<void(const QString&)> onError = {}) const;
    QFuture<Dhikr> add(const QString& text, const std::optional<QString>& reference,
                       std::optional<qint64> target) const;
    QFuture<void> edit(const QString& uuid, const std::optional<QString>& reference, std::optional<qint64> target,
                       const QString& text) const;
    QFuture<void> remove(const QString& uuid) const;

    // Adds to today's row of the dhikr with one upsert and answers with the row as the addition
    // left it; nothing at all (and no answer) when both are 0 or less.
    QFuture<std::optional<TasbihDayMark>> addToDay(const QString& dhikrId, qint64 rounds, qint64 count = 1) const;
    // This device's rows of the dhikr from `day` on (every day when empty), oldest first.
    QFuture<QList<TasbihDayMark>> ownDaysSince(const QString& dhikrId, const QString& day) const;
    // Finishes once every statement asked for before it has run.
    QFuture<void> afterEarlierWrites() const;
    QFuture<qint64> todayCountOf(const QString& dhikrId) const;
    QFuture<qint64> todayTotal() const;
    // The daily log, emitted now and after every change of "tasbih_day".
    std::unique_ptr<sql::QueryWatch> watchLog(QObject* context, std::function<void(const TasbihLog&)> onLog,
                                              std::function<void(const QString&)> onError = {}) const;
    QFuture<TasbihLog> log() const;
    // Keeps today and the 29 days before it.
    QFuture<void> prune() const;

    // The merge behind watchLog, over rows ordered by day descending then count descending.
    static TasbihLog mergeLog(const QList<TasbihDayRow>& rows);

private:
    QString today() const { return localDayKey(db_->now()); }
    const UserDatabase* db_;
};

inline const Provider<TasbihRepository> tasbihRepositoryProvider{
    "tasbihRepositoryProvider", [](Ref& ref) { return TasbihRepository(ref.watch(userDatabaseProvider)); }};

inline const NotifierProvider<LiveValue<QList<Dhikr>>> myAdhkarProvider{
    "myAdhkarProvider", [](Ref& ref) {
        auto value = std::make_shared<LiveValue<QList<Dhikr>>>();
        LiveValue<QList<Dhikr>>* target = value.get();
        value->hold(ref.watch(tasbihRepositoryProvider).watchMine(target, [target](const QList<Dhikr>& list) {
            target->set(list);
        }));
        return value;
    }};

inline const NotifierProvider<LiveValue<TasbihLog>> tasbihLogProvider{
    "tasbihLogProvider", [](Ref& ref) {
        auto value = std::make_shared<LiveValue<TasbihLog>>();
        LiveValue<TasbihLog>* target = value.get();
        value->hold(
            ref.watch(tasbihRepositoryProvider).watchLog(target, [target](const TasbihLog& log) { target->set(log); }));
        return value;
    }};

}  // namespace norvex
