/*
 * Pairs each plan with every session and keeps the unread verses they share; the nested loops give
 * the result its order.
 */
#include "features/khatma/domain/pending_credit.h"

namespace norvex {

QList<PendingCredit> pendingCreditsOf(const QList<Khatmah>& plans, const QHash<QString, IntervalSet>& readSets,
                                      const QList<PendingSessionEntry>& sessions, const QSet<CreditPair>& credited) {
    QList<PendingCredit> pending;
    for (const Khatmah& plan : plans) {
        const IntervalSet range = IntervalSet::range(plan.rangeStart, plan.rangeEnd);
        // A plan without an entry gets an empty set, so its whole range counts as unread.
        const IntervalSet read = readSets.value(plan.uuid);
        for (const PendingSessionEntry& entry : sessions) {
            if (entry.manual) continue;
            if (credited.contains({entry.uuid, plan.uuid})) continue;
            // Reading begun before the plan was created is not asked about.
            if (plan.createdAt && entry.start < *plan.createdAt) continue;
            // Session 1–20, range 10–30 and read 10–15 leave 16–20.
            const IntervalSet share = entry.ranges.intersect(range).minus(read);
            if (share.isEmpty()) continue;
            pending.append({.sessionUuid = entry.uuid,
                            .khatmaUuid = plan.uuid,
                            .ranges = share,
                            .day = entry.day,
                            .at = entry.start});
        }
    }
    return pending;
}

}  // namespace norvex
