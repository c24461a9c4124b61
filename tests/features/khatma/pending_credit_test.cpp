/*
 * Checks pendingCreditsOf, which pairs reading sessions with the plans that ask before counting
 * and lists the pairs still open. Sessions are placed in minutes around one shared creation time,
 * so the time rule can be tried on both sides of its edge. The table compares only which pairs
 * come back and in what order; the second test looks at the verses, time and day that one pair
 * carries.
 */
#include "features/khatma/domain/pending_credit.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

const QDateTime createdAtNoon(QDate(2024, 3, 5), QTime(12, 0), Qt::LocalTime);

Khatmah askingPlan(const QString& uuid, int from = 1, int to = 6236) {
    Khatmah plan;
    plan.uuid = uuid;
    plan.rangeStart = from;
    plan.rangeEnd = to;
    plan.counting = CountingMode::ask;
    plan.createdAt = createdAtNoon;
    return plan;
}

PendingSessionEntry entry(const QString& uuid, const IntervalSet& ranges, qint64 minutesAfterCreation,
                          bool manual = false) {
    // A negative offset puts the session before the plans: -1 gives 11:59, while 0 gives noon
    // itself, which still counts.
    const QDateTime start = createdAtNoon.addSecs(minutesAfterCreation * 60);
    return {.day = Day::fromDateTime(start), .manual = manual, .ranges = ranges, .start = start, .uuid = uuid};
}

TEST(PendingCredits, RuleTable) {
    struct Case {
        const char* name;
        QList<PendingSessionEntry> sessions;
        QHash<QString, IntervalSet> read;
        QSet<CreditPair> credited;
        QStringList expected;  // "session/plan"
    };
    const std::vector<Case> cases{
        {"a new reading", {entry("s", IntervalSet::range(1, 9), 5)}, {}, {}, {"s/a", "s/b"}},
        {"made by hand", {entry("s", IntervalSet::range(1, 9), 5, true)}, {}, {}, {}},
        {"before the plan was made", {entry("s", IntervalSet::range(1, 9), -1)}, {}, {}, {}},
        {"exactly when the plan was made", {entry("s", IntervalSet::range(1, 9), 0)}, {}, {}, {"s/a", "s/b"}},
        {"already answered, whatever the answer", {entry("s", IntervalSet::range(1, 9), 5)}, {}, {{"s", "a"}}, {"s/b"}},
        {"all already read",
         {entry("s", IntervalSet::range(1, 9), 5)},
         {{"a", IntervalSet::range(1, 20)}},
         {},
         {"s/b"}},
        {"outside the plan's range", {entry("s", IntervalSet::range(100, 120), 5)}, {}, {}, {"s/a"}},
        {"plan by plan, then by start",
         {entry("s1", IntervalSet::range(1, 2), 5), entry("s2", IntervalSet::range(3, 4), 9)},
         {},
         {},
         {"s1/a", "s2/a", "s1/b", "s2/b"}},
    };
    // Plan "b" ends at verse 50, so a session over 100 to 120 is offered to "a" alone.
    const QList<Khatmah> plans{askingPlan("a"), askingPlan("b", 1, 50)};
    for (const Case& c : cases) {
        QStringList got;
        for (const PendingCredit& p : pendingCreditsOf(plans, c.read, c.sessions, c.credited))
            got.append(p.sessionUuid + u'/' + p.khatmaUuid);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(PendingCredits, TheShareIsTheUnreadPartOfThePlansRange) {
    const QList<PendingCredit> pending = pendingCreditsOf(
        {askingPlan("a", 10, 30)}, {{"a", IntervalSet::range(12, 15)}}, {entry("s", IntervalSet::range(1, 40), 5)}, {});
    ASSERT_EQ(pending.size(), 1);
    // The session's 1 to 40 is cut to the plan's 10 to 30, then the read 12 to 15 is taken out,
    // leaving two pieces.
    EXPECT_EQ(pending[0].ranges, IntervalSet::of({{10, 11}, {16, 30}}));
    EXPECT_EQ(pending[0].at, createdAtNoon.addSecs(300));
    EXPECT_EQ(pending[0].day, Day::fromDateTime(createdAtNoon));
}

}  // namespace
}  // namespace norvex
