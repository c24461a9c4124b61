#include "features/khatma/domain/ledger.h"
#include "features/khatma/khatma_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::builtQuranIndex;

// A credit whose reading day is not the calendar day of its moment: a reading before the
// day-start hour, or one synchronised from a device that keeps another day.
Credit creditAt(int from, int to, const Day& day, const char* session, const QDateTime& at) {
    Credit credit = testing::creditOf(IntervalSet::range(from, to), day, QString::fromLatin1(session));
    credit.at = at;
    return credit;
}

TEST(Ledger, DaysThatComeBackOutOfTimeOrderCountEachSessionOnceADay) {
    const QuranIndex& index = builtQuranIndex();
    Khatmah plan = testing::wholePlan(Day{2024, 3, 1});
    plan.rangeEnd = 45;
    const Day first{2024, 3, 1};
    const Day second{2024, 3, 2};
    const auto on = [](int day, int hour) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0), Qt::LocalTime); };
    // Given out of time order: the ledger sorts them by moment.
    const QList<Credit> credits{creditAt(21, 30, second, "b", on(2, 10)), creditAt(1, 10, first, "a", on(1, 23)),
                                creditAt(31, 40, first, "c", on(2, 12)),  creditAt(11, 20, first, "a", on(2, 1)),
                                creditAt(41, 50, second, "b", on(2, 13)), creditAt(5, 8, second, "d", on(2, 14))};
    const QHash<QString, qint64> seconds{{"a", 100}, {"b", 200}, {"c", 300}, {"d", 400}};
    const Ledger ledger = Ledger::build(plan, credits, index, seconds);

    const auto w = [&](int from, int to) { return index.weightOf(from, to); };
    EXPECT_EQ(ledger.read(), IntervalSet::range(1, 45));  // the last credit reaches past the range
    EXPECT_TRUE(ledger.isComplete());
    EXPECT_DOUBLE_EQ(ledger.weightOn(first), w(1, 10) + w(11, 20) + w(31, 40));
    EXPECT_DOUBLE_EQ(ledger.weightOn(second), w(21, 30) + w(41, 45));  // 5..8 was read already
    EXPECT_EQ(ledger.sessionsByDay(), (QMap<Day, int>{{first, 2}, {second, 2}}));
    EXPECT_EQ(ledger.secondsByDay(), (QMap<Day, qint64>{{first, 400}, {second, 600}}));
    EXPECT_EQ(ledger.readBefore(second), IntervalSet::range(1, 20).unionWith(IntervalSet::range(31, 40)));
    EXPECT_EQ(ledger.readBefore(Day{2024, 3, 3}), IntervalSet::range(1, 45));
    EXPECT_TRUE(ledger.readBefore(first).isEmpty());
}

}  // namespace
}  // namespace norvex
