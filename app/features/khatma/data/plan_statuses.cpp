/*
 * Computes the open plans' statuses in a single worker task. It reads the plans, puts the primary
 * one first, then loads all credits and session seconds once. Each plan's ledger is built from
 * that shared read and assembled with its row into a status.
 */
#include "features/khatma/data/plan_statuses.h"

#include <QDebug>

#include <algorithm>

namespace norvex {

QList<Khatmah> primaryFirst(QList<Khatmah> plans) {
    // Stability keeps the order of equal plans: A, B (primary), C becomes B, A, C.
    std::stable_sort(plans.begin(), plans.end(),
                     [](const Khatmah& a, const Khatmah& b) { return a.isPrimary && !b.isPrimary; });
    return plans;
}

QFuture<QList<KhatmaStatus>> openPlanStatuses(const KhatmahBook& book, const Day& day, MushafEdition edition,
                                              const EditionPageMap& pageMap) {
    return book.store().database().run([book, day, edition, pageMap](sql::SqliteConnection& c) {
        QList<KhatmaStatus> statuses;
        const Recovery recovery(book.planner());
        const QList<Khatmah> plans = primaryFirst(khatmah_store::khatmahsOn(c, true));
        // Without open plans the scan of credits and sessions is skipped.
        if (plans.isEmpty()) return statuses;
        const khatmah_store::PlanCredits credits = khatmah_store::planCreditsOn(c);
        for (const Khatmah& plan : plans) {
            // Caught per plan, so the loop goes on to the next one.
            try {
                const std::optional<KhatmaRow> row = khatmah_store::rowOfOn(c, plan.uuid);
                if (!row) continue;
                const Ledger ledger = credits.ledgerOf(plan, book.index());
                statuses.append(
                    KhatmaStatus::assemble(*row, plan, ledger, edition, pageMap, day, book.engine(), recovery));
            } catch (const std::exception& e) {
                qWarning().noquote() << "khatma status of" << plan.uuid << "left out:" << e.what();
            }
        }
        return statuses;
    });
}

}  // namespace norvex
