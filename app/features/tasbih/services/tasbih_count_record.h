#pragma once

// The counter's lasting part: whose count is kept, the count, the rounds and the round length,
// together with this device's day row of that dhikr as the last addition the count includes left
// it. All of it is one preference value, written in one save, so no kill can part the count from
// its rounds. The day rows are written by another file (user.sqlite): what they hold beyond the
// mark was counted after the last save, and the next start adds it (unrecordedCount).

#include "core/prefs/preference_store.h"
#include "features/tasbih/data/tasbih_repository.h"

#include <QFuture>
#include <QString>

#include <algorithm>
#include <limits>
#include <optional>

namespace norvex {

namespace tasbih_count_keys {
// Earlier releases kept the count in three values, each saved on its own; still read when the
// record is missing.
inline const QString countOf = QStringLiteral("tasbih.countOf");
inline const QString count = QStringLiteral("tasbih.count");
inline const QString rounds = QStringLiteral("tasbih.rounds");
// The record: [dhikr id, count, rounds, round length, day, day count, day rounds].
inline const QString record = QStringLiteral("tasbih.countOf.v2");
}  // namespace tasbih_count_keys

struct TasbihCountRecord {
    QString dhikr;
    qint64 count = 0;
    qint64 rounds = 0;
    std::optional<qint64> target;
    // None when no addition of this count is known to have reached the day rows.
    std::optional<TasbihDayMark> logged;
    bool operator==(const TasbihCountRecord&) const = default;
};

// The record, else the three values of earlier releases (without a mark), else none. Counts that
// are negative or beyond 32 bits are not ones this counter wrote: they read as 0.
inline std::optional<TasbihCountRecord> readCountRecord(const PreferenceStore& prefs);
// One save of the whole record; the values of earlier releases go once the record is stored.
inline QFuture<void> writeCountRecord(PreferenceStore& prefs, const TasbihCountRecord& record);

// The recitations this device's rows (`since`, from the mark's day on, oldest first) hold beyond
// the mark. A row below its mark (a restored or pruned log) adds nothing.
inline qint64 unrecordedCount(const TasbihDayMark& logged, const QList<TasbihDayMark>& since);

// ----- what the declarations above do (small enough to live here) -----
namespace tasbih_count_detail {

inline bool isStoredCount(qint64 value) {
    return value >= 0 && value <= std::numeric_limits<qint32>::max();
}

inline qint64 storedCount(const PreferenceStore& prefs, const QString& key) {
    const qint64 value = prefs.getInt(key).value_or(0);
    return isStoredCount(value) ? value : 0;
}

inline qint64 countIn(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && isStoredCount(value) ? value : 0;
}

}  // namespace tasbih_count_detail

inline std::optional<TasbihCountRecord> readCountRecord(const PreferenceStore& prefs) {
    if (const std::optional<QStringList> fields = prefs.getStringList(tasbih_count_keys::record);
        fields && fields->size() == 7 && !fields->at(0).isEmpty()) {
        TasbihCountRecord record{fields->at(0), tasbih_count_detail::countIn(fields->at(1)),
                                 tasbih_count_detail::countIn(fields->at(2)), std::nullopt, std::nullopt};
        bool ok = false;
        if (const qint64 target = fields->at(3).toLongLong(&ok); ok) record.target = target;
        if (!fields->at(4).isEmpty())
            record.logged = TasbihDayMark{fields->at(4), tasbih_count_detail::countIn(fields->at(5)),
                                          tasbih_count_detail::countIn(fields->at(6))};
        return record;
    }
    const std::optional<QString> dhikr = prefs.getString(tasbih_count_keys::countOf);
    if (!dhikr) return std::nullopt;
    return TasbihCountRecord{*dhikr, tasbih_count_detail::storedCount(prefs, tasbih_count_keys::count),
                             tasbih_count_detail::storedCount(prefs, tasbih_count_keys::rounds), std::nullopt,
                             std::nullopt};
}

inline QFuture<void> writeCountRecord(PreferenceStore& prefs, const TasbihCountRecord& record) {
    const auto number = [](qint64 n) { return QString::number(n); };
    const QStringList fields{record.dhikr,
                             number(record.count),
                             number(record.rounds),
                             record.target ? number(*record.target) : QString(),
                             record.logged ? record.logged->day : QString(),
                             record.logged ? number(record.logged->count) : QString(),
                             record.logged ? number(record.logged->rounds) : QString()};
    QFuture<void> saved = prefs.setStringList(tasbih_count_keys::record, fields);
    for (const QString& key : {tasbih_count_keys::countOf, tasbih_count_keys::count, tasbih_count_keys::rounds})
        if (prefs.containsKey(key)) saved = prefs.remove(key);
    return saved;
}

inline qint64 unrecordedCount(const TasbihDayMark& logged, const QList<TasbihDayMark>& since) {
    qint64 beyond = 0;
    for (const TasbihDayMark& row : since) {
        if (row.day < logged.day) continue;
        beyond += row.day == logged.day ? std::max<qint64>(0, row.count - logged.count) : row.count;
    }
    return beyond;
}

}  // namespace norvex
