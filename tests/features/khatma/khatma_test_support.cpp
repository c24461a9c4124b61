/*
 * Builds the fixed inputs of the khatma tests: a verse index shared by all callers, and plans,
 * credits and day statuses made in memory. Credits carry the uuid "plan" that wholePlan sets, so
 * the two belong together. portionStatus joins the pieces, going from page numbers to verse
 * ranges, credits, ledger and status.
 */
#include "features/khatma/khatma_test_support.h"

#include "features/khatma/domain/quran_index_loader.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"

namespace norvex::testing {

// The static is filled on the first call only. The database is closed before the index is handed
// out, so later use needs no open connection.
const QuranIndex& builtQuranIndex() {
    static const QuranIndex index = [] {
        auto db = openBuiltContentDatabase();
        QuranIndex loaded = await(loadQuranIndex(*db));
        await(db->close());
        return loaded;
    }();
    return index;
}

Khatmah wholePlan(const Day& start) {
    Khatmah plan;
    plan.uuid = QStringLiteral("plan");
    plan.title = QStringLiteral("Whole");
    plan.edition = QStringLiteral("madina1441");
    plan.startDate = start;
    plan.startAt = 1;
    return plan;
}

Credit creditOf(const IntervalSet& ranges, const Day& day, const QString& session, int minute) {
    return Credit{.sessionUuid = session,
                  .khatmaUuid = QStringLiteral("plan"),
                  .ranges = ranges,
                  .newWeight = 0.0,
                  .decidedBy = DecidedBy::automatic,
                  .undone = false,
                  .day = day,
                  .at = day.toLocalDateTime().addSecs(qint64(minute) * 60)};
}

// Both pages must exist in the index, since their spans are dereferenced directly.
IntervalSet pagesOf(const QuranIndex& index, int first, int last) {
    const auto a = index.madina1441().pageVerseSpan(first);
    const auto b = index.madina1441().pageVerseSpan(last);
    return IntervalSet::range(a->from, b->to);
}

// doneToday is the length of `read`, so list each page once and only pages within first..last. For
// pages 3 to 5 with page 3 read, the weight is 3, doneToday 1 and remaining 2, while pages 1 and 2
// are credited to the day before.
KhatmaStatus portionStatus(const Day& day, int first, int last, const QList<int>& read, MushafEdition edition) {
    const QuranIndex& index = builtQuranIndex();
    const Khatmah plan = wholePlan(day.add(-30));
    QList<Credit> credits;
    if (first > 1) credits.append(creditOf(pagesOf(index, 1, first - 1), day.add(-1)));
    for (int page : read) credits.append(creditOf(pagesOf(index, page, page), day));
    const Ledger ledger = Ledger::build(plan, credits, index);
    const IntervalSet portion = pagesOf(index, first, last);
    const double pages = last - first + 1;
    const Wird wird{.day = day,
                    .from = portion.ranges().front().from,
                    .to = portion.ranges().back().to,
                    .ranges = portion,
                    .weight = pages,
                    .doneToday = double(read.size()),
                    .remaining = pages - double(read.size())};
    return KhatmaStatus(KhatmaRow{}, plan, ledger, edition, index.madina1441(), day, wird, RecoveryState{},
                        ledger.readWeight() / 604.0, std::nullopt);
}

}  // namespace norvex::testing
