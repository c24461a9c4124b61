#include "features/khatma/domain/ledger.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace norvex {

Ledger::Ledger() : d_(std::make_shared<const Data>()) {}

bool Ledger::byTime(const Credit& a, const Credit& b) {
    const qint64 x = a.at.toMSecsSinceEpoch();
    const qint64 y = b.at.toMSecsSinceEpoch();
    if (x != y) return x < y;
    return a.sessionUuid < b.sessionUuid;
}

Ledger Ledger::build(const Khatmah& plan, const QList<Credit>& credits, const QuranIndex& index,
                     const QHash<QString, qint64>& sessionSeconds) {
    return buildWith(
        plan, credits, [&](qsizetype i) { return credits[i].at.toMSecsSinceEpoch(); }, index, sessionSeconds);
}

Ledger Ledger::build(const Khatmah& plan, const QList<Credit>& credits, const QList<qint64>& moments,
                     const QuranIndex& index, const QHash<QString, qint64>& sessionSeconds) {
    return buildWith(
        plan, credits, [&](qsizetype i) { return moments[i]; }, index, sessionSeconds);
}

template <typename MomentOf>
Ledger Ledger::buildWith(const Khatmah& plan, const QList<Credit>& credits, MomentOf momentOf, const QuranIndex& index,
                         const QHash<QString, qint64>& sessionSeconds) {
    auto d = std::make_shared<Data>();
    d->khatmah = plan;
    d->index = index;
    d->sessionSeconds = sessionSeconds;
    // Sorted by keys taken once: comparing local date-times converts them on every comparison.
    struct Key {
        qint64 at;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(std::size_t(credits.size()));
    for (qsizetype i = 0; i < credits.size(); ++i) {
        const Credit& c = credits[i];
        if (c.khatmaUuid == plan.uuid && !c.undone && c.decidedBy != DecidedBy::declined)
            keys.push_back({momentOf(i), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.at != b.at) return a.at < b.at;
        return credits[a.index].sessionUuid < credits[b.index].sessionUuid;
    });
    d->credits.reserve(qsizetype(keys.size()));
    for (const Key& k : keys) d->credits.append(credits[k.index]);

    const IntervalSet verses = plan.verses();
    const auto weight = index.weightFunction();
    // The sessions counted on each day, in one set: a set a day cost more to make and free than
    // the counting itself.
    QSet<std::pair<Day, QString>> counted;
    counted.reserve(d->credits.size());
    // What is read so far, from -> to, merged; a map keeps each credit's step logarithmic where
    // re-normalising a set would cost the whole read set per credit.
    std::map<int, int> read;
    QList<IdRange> fresh;
    // The entries of the day being counted: credits in time order come day by day, so each map
    // is searched once a day instead of once a credit. Map entries stay where they are while
    // others are added.
    std::optional<Day> current;
    double* dayWeight = nullptr;
    qint64* daySeconds = nullptr;
    int* daySessions = nullptr;
    for (const Credit& c : d->credits) {
        // A credit wholly inside the plan's range is its own intersection (the usual case).
        const bool within =
            !c.ranges.isEmpty() && verses.covers(c.ranges.ranges().first().from, c.ranges.ranges().last().to);
        const IntervalSet inside = within ? c.ranges : c.ranges.intersect(verses);
        d->inRangeByDay.append({c.day, inside});
        fresh.clear();
        for (const IdRange& r : inside.ranges()) {
            qint64 cur = r.from;
            auto it = read.upper_bound(r.from);
            if (it != read.begin() && std::prev(it)->second >= r.from) --it;
            for (; it != read.end() && it->first <= r.to && cur <= r.to; ++it) {
                if (cur < it->first) fresh.append({int(cur), it->first - 1});
                cur = std::max<qint64>(cur, qint64(it->second) + 1);
            }
            if (cur <= r.to) fresh.append({int(cur), r.to});
        }
        double added = 0.0;
        for (const IdRange& r : std::as_const(fresh)) {
            added += weight(r.from, r.to);
            int from = r.from;
            int to = r.to;
            // Merge with the neighbours it touches (fresh ranges never overlap what is read).
            auto next = read.lower_bound(from);
            if (next != read.begin()) {
                auto prev = std::prev(next);
                if (qint64(prev->second) + 1 >= from) {
                    from = prev->first;
                    to = std::max(to, prev->second);
                    read.erase(prev);
                }
            }
            next = read.lower_bound(from);
            while (next != read.end() && qint64(to) + 1 >= next->first) {
                to = std::max(to, next->second);
                next = read.erase(next);
            }
            read.emplace(from, to);
        }
        if (c.day != current) {
            current = c.day;
            dayWeight = &d->weightByDay[c.day];
            daySessions = &d->sessionsByDay[c.day];
            daySeconds = nullptr;
        }
        *dayWeight += added;
        const qsizetype known = counted.size();
        counted.insert({c.day, c.sessionUuid});
        if (counted.size() != known) {
            ++*daySessions;
            if (!daySeconds) daySeconds = &d->secondsByDay[c.day];
            *daySeconds += sessionSeconds.value(c.sessionUuid, 0);
        }
    }
    // Already in day order unless a day's credits came out of time order; a stable sort of a
    // sorted list changes nothing.
    const auto byDay = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(d->inRangeByDay.cbegin(), d->inRangeByDay.cend(), byDay))
        std::stable_sort(d->inRangeByDay.begin(), d->inRangeByDay.end(), byDay);
    QList<IdRange> merged;
    merged.reserve(qsizetype(read.size()));
    for (const auto& [from, to] : read) merged.append({from, to});
    d->read = IntervalSet::of(std::move(merged));
    d->readWeight = d->read.weight(weight);
    Ledger ledger;
    ledger.d_ = d;
    return ledger;
}

IntervalSet Ledger::readBefore(const Day& day) const {
    QList<IdRange> ranges;
    for (const auto& [creditDay, inside] : d_->inRangeByDay) {
        if (!(creditDay < day)) break;
        ranges.append(inside.ranges());
    }
    return IntervalSet::of(std::move(ranges));
}

}  // namespace norvex
