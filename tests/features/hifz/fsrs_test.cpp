/*
 * Pins down the review scheduler with worked numbers: the memory state after a first and a second
 * review, the interval drawn from its stability, and the due date in local time. The same stored
 * state, kAfterFirstGood, is the start for most tests of later reviews. Dates are built in the
 * zone in force at that moment, so tests that depend on clock changes first set one with
 * LocalZone.
 */
#include "features/hifz/domain/fsrs.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace norvex {
namespace {

// Runs a test in a named local zone and puts the previous one back.
class LocalZone {
public:
    // The old value is read in the initialiser list, before the body overwrites it. TZ belongs to
    // the whole process, so two of these must nest or follow one another, never overlap.
    explicit LocalZone(const char* zone) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone need not change the zone
        // in use.
        tzset();
    }
    ~LocalZone() {
        // An unset TZ and an empty one both read back as an empty array but mean different things:
        // unset selects the system's zone, empty means UTC. had_ tells them apart.
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    bool had_;
};

// Without a time this is midnight. Local time is taken from the current TZ, so create the
// LocalZone before calling this.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

// The result of the good row in the first table below; change the two together.
const MemoryState kAfterFirstGood{3.7145, 5.1618};

TEST(FsrsTest, FirstReviewTakesTheInitialStateAndMidnightOfTheDueDay) {
    LocalZone zone("Europe/Berlin");
    struct Case {
        Grade grade;
        double stability;
        double difficulty;
        int days;
    };
    // The days are the stability rounded, and at least 1: 13.8206 gives 14, 1.4003 gives 1, and
    // 0.4872 would round to 0 but is raised to 1.
    const Case cases[] = {{Grade::good, 3.7145, 5.1618, 4},
                          {Grade::easy, 13.8206, 3.932, 14},
                          {Grade::hard, 1.4003, 6.3916, 1},
                          {Grade::again, 0.4872, 7.6214, 1}};
    const QDateTime now = local(2024, 3, 10, 21, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(toName(c.grade).toStdString());
        const Review review = kFsrs.scheduleReview(c.grade, std::nullopt, now, std::nullopt);
        EXPECT_DOUBLE_EQ(review.state.stability, c.stability);
        EXPECT_NEAR(review.state.difficulty, c.difficulty, 1e-12);
        EXPECT_EQ(kFsrs.intervalDays(review.state.stability), c.days);
        // The largest day number is 10 + 14 = 24, still within March, so plain addition makes a
        // valid date.
        EXPECT_EQ(review.due, local(2024, 3, 10 + c.days));
    }
    // A stored state without the time of its last review starts afresh too.
    EXPECT_EQ(kFsrs.scheduleReview(Grade::good, std::nullopt, now, MemoryState{50, 2}).state, kAfterFirstGood);
}

TEST(FsrsTest, FourDaysAfterTheFirstReview) {
    // Four days is a little more than the stability of 3.7145, so recall has just dropped below
    // 0.9.
    EXPECT_NEAR(kFsrs.retrievability(4, 3.7145), 0.8935, 5e-5);
    struct Case {
        Grade grade;
        double stability;
        double difficulty;
        int days;
    };
    const Case cases[] = {{Grade::again, 1.433234, 6.901155, 1},
                          {Grade::hard, 6.234966, 6.031478, 6},
                          {Grade::good, 14.808101, 5.1618, 15},
                          {Grade::easy, 35.614148, 4.292123, 36}};
    const QDateTime last = local(2024, 3, 10, 21, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(toName(c.grade).toStdString());
        const Review review = kFsrs.scheduleReview(c.grade, last, last.addDays(4), kAfterFirstGood);
        EXPECT_NEAR(review.state.stability, c.stability, 5e-7);
        EXPECT_NEAR(review.state.difficulty, c.difficulty, 5e-7);
        // Uses addDays because the sum can leave the month: 14 March plus 36 days is 19 April.
        EXPECT_EQ(review.due, QDateTime(QDate(2024, 3, 14).addDays(c.days), QTime(0, 0), Qt::LocalTime));
    }
}

TEST(FsrsTest, ElapsedTimeCountsWholeMinutesAndNeverRunsBackwards) {
    const QDateTime last = local(2024, 5, 1, 9, 0);
    struct Case {
        const char* name;
        QDateTime now;
    };
    // All three count as zero days: 59 s holds no whole minute, and a review dated before the last
    // one is not taken as negative time.
    const Case sameDay[] = {
        {"same minute", last}, {"59 s later", last.addSecs(59)}, {"a day earlier", last.addDays(-1)}};
    for (const Case& c : sameDay) {
        SCOPED_TRACE(c.name);
        // Zero elapsed days: recall is certain, so only again lowers stability.
        EXPECT_NEAR(kFsrs.scheduleReview(Grade::again, last, c.now, kAfterFirstGood).state.stability, 1.21036, 5e-6);
        // With recall certain, a success has nothing to add, so even easy leaves the stability
        // exactly as it was.
        for (Grade grade : {Grade::hard, Grade::good, Grade::easy})
            EXPECT_DOUBLE_EQ(kFsrs.scheduleReview(grade, last, c.now, kAfterFirstGood).state.stability, 3.7145);
    }
    // One whole minute does count.
    EXPECT_GT(kFsrs.scheduleReview(Grade::good, last, last.addSecs(60), kAfterFirstGood).state.stability, 3.7145);
}

TEST(FsrsTest, UnusableStoredStatesCountAsFirstReviews) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QDateTime last = local(2024, 5, 1, 9, 0);
    // Stability must be finite and above zero, and difficulty must be finite; each entry breaks
    // one of these.
    const MemoryState damaged[] = {{0, 5}, {-2, 5}, {nan, 5}, {inf, 5}, {3, nan}, {3, inf}};
    for (const MemoryState& state : damaged) {
        const Review review = kFsrs.scheduleReview(Grade::good, last, last.addDays(3), state);
        EXPECT_EQ(review.state, kAfterFirstGood) << state.stability << " " << state.difficulty;
        // A NaN or infinite stability must not reach the date arithmetic, where it could yield no
        // usable day.
        EXPECT_TRUE(review.due.isValid());
    }
    // A difficulty out of range is clamped before use, not taken as damage.
    EXPECT_EQ(kFsrs.nextState({10, 25}, Grade::good, 5), kFsrs.nextState({10, 10}, Grade::good, 5));
    // The range is 1 to 10: -3 is raised to 1 here, as 25 is lowered to 10 above.
    EXPECT_EQ(kFsrs.nextState({10, -3}, Grade::hard, 5), kFsrs.nextState({10, 1}, Grade::hard, 5));
}

TEST(FsrsTest, IntervalAndDifficultyStayInRange) {
    // 0.01 rounds to 0 and is raised to 1. The next two lines show rounding to the nearest day:
    // 2.6 goes up to 3, 3.4 goes down to 3.
    EXPECT_EQ(kFsrs.intervalDays(0.01), 1);
    EXPECT_EQ(kFsrs.intervalDays(2.6), 3);
    EXPECT_EQ(kFsrs.intervalDays(3.4), 3);
    EXPECT_EQ(kFsrs.intervalDays(1e9), 36500);
    // The cap has to apply before the conversion to int, which is undefined for infinity.
    EXPECT_EQ(kFsrs.intervalDays(std::numeric_limits<double>::infinity()), 36500);
    MemoryState state = kAfterFirstGood;
    for (int i = 0; i < 30; ++i) state = kFsrs.nextState(state, Grade::again, 10);
    EXPECT_DOUBLE_EQ(state.difficulty, 10.0);
    // Zero elapsed days still move the difficulty, so repeated easy grades bring it from 10 down
    // to the lower bound and no further.
    for (int i = 0; i < 60; ++i) state = kFsrs.nextState(state, Grade::easy, 0);
    EXPECT_DOUBLE_EQ(state.difficulty, 1.0);
}

TEST(FsrsTest, DueDayIsCalendarArithmeticInTheLocalZone) {
    // The time of day is dropped. 2024 or not, January has 31 days, so three days after the 30th
    // is 2 February.
    EXPECT_EQ(Fsrs::dueAfter(local(2024, 1, 30, 18, 45), 3), local(2024, 2, 2));
    EXPECT_EQ(Fsrs::dueAfter(local(2024, 12, 30, 8, 0), 5), local(2025, 1, 4));
    {
        LocalZone zone("Europe/Berlin");  // clocks go forward at 02:00 on 31 March 2024
        for (int days : {1, 2, 3}) {
            // At 23:30 the next due day is half an hour away: days are counted by date, not by
            // hours passed.
            const QDateTime due = Fsrs::dueAfter(local(2024, 3, 30, 23, 30), days);
            EXPECT_EQ(due.date(), QDate(2024, 3, 30).addDays(days));
            EXPECT_EQ(due.time(), QTime(0, 0));
        }
        // Not now + n * 24 h: the day after 31 March begins 23 hours after its own midnight.
        const QDateTime due = Fsrs::dueAfter(local(2024, 3, 31, 0, 30), 1);
        // Adding 24 hours to midnight of 31 March would land at 01:00 on 1 April, an hour late.
        EXPECT_EQ(local(2024, 3, 31).secsTo(due), 23 * 3600);
    }
    {
        LocalZone zone("America/Santiago");  // 8 September 2024 began at 01:00: midnight never came
        const QDateTime due = Fsrs::dueAfter(local(2024, 9, 6, 12, 0), 2);
        ASSERT_TRUE(due.isValid());
        EXPECT_EQ(due.date(), QDate(2024, 9, 8));
        // Where midnight is skipped, the due time is the first moment the day has.
        EXPECT_EQ(due.time(), QTime(1, 0));
    }
}

}  // namespace
}  // namespace norvex
