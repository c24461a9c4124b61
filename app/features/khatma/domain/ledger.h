#pragma once

// The account of one plan: which verses of its range are read, how much new weight each day
// brought, and how many distinct sessions and seconds each day had. A verse counts once, on the
// day of the earliest credit that covered it. Immutable; copies share their data.

#include "features/khatma/domain/credit.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/quran_index.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace norvex {

class Ledger {
public:
    // Keeps the plan's credits that are neither undone nor declined, in time order (by moment,
    // then session uuid). `sessionSeconds`: seconds of each session, counted once per day.
    Ledger();  // the empty account of a default plan
    static Ledger build(const Khatmah& plan, const QList<Credit>& credits, const QuranIndex& index,
                        const QHash<QString, qint64>& sessionSeconds = {});
    // The same, with each credit's moment in milliseconds since the epoch given (`moments[i]` is
    // `credits[i].at`): a reader that has them from the row is spared a local-time conversion a
    // credit.
    static Ledger build(const Khatmah& plan, const QList<Credit>& credits, const QList<qint64>& moments,
                        const QuranIndex& index, const QHash<QString, qint64>& sessionSeconds);

    const Khatmah& khatmah() const { return d_->khatmah; }
    const QuranIndex& index() const { return d_->index; }
    const QList<Credit>& credits() const { return d_->credits; }
    const QHash<QString, qint64>& sessionSeconds() const { return d_->sessionSeconds; }
    const IntervalSet& read() const { return d_->read; }
    double readWeight() const { return d_->readWeight; }
    const QMap<Day, double>& weightByDay() const { return d_->weightByDay; }
    const QMap<Day, int>& sessionsByDay() const { return d_->sessionsByDay; }
    const QMap<Day, qint64>& secondsByDay() const { return d_->secondsByDay; }

    double weightOn(const Day& day) const { return d_->weightByDay.value(day, 0.0); }
    // The verses of the range read by credits dated before the day.
    IntervalSet readBefore(const Day& day) const;
    bool isComplete() const { return d_->read.covers(d_->khatmah.rangeStart, d_->khatmah.rangeEnd); }

    // The credit order: by moment, then by session uuid.
    static bool byTime(const Credit& a, const Credit& b);

private:
    template <typename MomentOf>
    static Ledger buildWith(const Khatmah& plan, const QList<Credit>& credits, MomentOf momentOf,
                            const QuranIndex& index, const QHash<QString, qint64>& sessionSeconds);
    struct Data {
        Khatmah khatmah;
        QuranIndex index;
        QList<Credit> credits;
        QHash<QString, qint64> sessionSeconds;
        IntervalSet read;
        double readWeight = 0.0;
        QMap<Day, double> weightByDay;
        QMap<Day, int> sessionsByDay;
        QMap<Day, qint64> secondsByDay;
        // Credits' ranges inside the plan's range, ordered by day, for readBefore.
        QList<std::pair<Day, IntervalSet>> inRangeByDay;
    };
    std::shared_ptr<const Data> d_;
};

}  // namespace norvex
