/*
 * Checks calendar dates that carry no time of day: reading and writing them, counting between
 * them, and turning them into moments and back. One test moves the process to a zone with clock
 * changes, because a local day there can last 23 or 25 hours while the count of days must stay
 * whole. Others cover the reading day, which begins at a chosen hour instead of midnight. Pauses,
 * whose bounds are such dates, come last.
 */
#include "features/khatma/domain/day.h"

#include "core/errors/errors.h"
#include "core/errors/value_errors.h"
#include "features/khatma/domain/pause_period.h"

#include <QHash>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the body with the process in a zone that has daylight-saving changes.
class ScopedTimeZone {
public:
    // The old value is saved by the initialisers, before the body overwrites it. TZ belongs to the
    // whole process, so the change reaches all its threads.
    explicit ScopedTimeZone(const char* zone) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // The C library takes up the new TZ value here; setting the variable alone does not
        // promise that.
        tzset();
    }
    ~ScopedTimeZone() {
        // An unset variable and an empty one both read as an empty array, so had_ decides whether
        // to write the old value back or remove the variable.
        if (had_) {
            qputenv("TZ", old_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray old_;
    bool had_;
};

TEST(DayTest, KeysAndParsing) {
    EXPECT_EQ(Day::parse(u"2025-3-7"), (Day{2025, 3, 7}));
    EXPECT_EQ(Day::parse(u"2025-03-07"), (Day{2025, 3, 7}));
    EXPECT_EQ(Day::parse(u"2025-3-7").key(), u"2025-03-07"_s);
    EXPECT_EQ((Day{987, 1, 2}).key(), u"0987-01-02"_s);
    EXPECT_EQ(Day::parse(u"0987-01-02"), (Day{987, 1, 2}));
    // Extra parts after the day are ignored.
    EXPECT_EQ(Day::parse(u"2024-02-29-x"), (Day{2024, 2, 29}));
}

TEST(DayTest, ParseRefusesTextsThatAreNotRealDays) {
    // Besides impossible dates, the list holds parts with a space or a plus sign, which a plain
    // number conversion would accept, and a year too large for an int.
    for (const QString& text :
         {u"2025-02-30"_s, u"2025-13-01"_s, u"2025-00-10"_s, u"2025-01-00"_s, u"2023-02-29"_s, u"2025-03"_s, u""_s,
          u"2025-x-07"_s, u"2025- 3-07"_s, u"2025-+3-07"_s, u"2025-3-7.0"_s, u"99999999999-1-1"_s}) {
        EXPECT_THROW(Day::parse(text), FormatError) << text.toStdString();
    }
}

TEST(DayTest, Arithmetic) {
    struct Case {
        Day from;
        int n;
        Day expected;
    };
    // The last case steps back 366 days, not 365, because 29 February 2024 lies between the two
    // dates.
    for (const Case& c : {Case{{2025, 3, 1}, -1, {2025, 2, 28}}, Case{{2024, 2, 28}, 1, {2024, 2, 29}},
                          Case{{2024, 12, 31}, 1, {2025, 1, 1}}, Case{{2025, 1, 1}, 0, {2025, 1, 1}},
                          Case{{2025, 1, 1}, 365, {2026, 1, 1}}, Case{{2024, 3, 1}, -366, {2023, 3, 1}}}) {
        EXPECT_EQ(c.from.add(c.n), c.expected) << c.from.key().toStdString() << " + " << c.n;
        // difference undoes add: it counts from the argument to the object, so a later argument
        // gives a negative number.
        EXPECT_EQ(c.expected.difference(c.from), c.n);
    }
    EXPECT_EQ((Day{2025, 1, 1}).difference(Day{2025, 1, 3}), -2);
    EXPECT_LT((Day{2024, 12, 31}).compareTo(Day{2025, 1, 1}), 0);
    EXPECT_GT((Day{2025, 2, 1}).compareTo(Day{2025, 1, 31}), 0);
    EXPECT_EQ((Day{2025, 2, 1}).compareTo(Day{2025, 2, 1}), 0);
    EXPECT_EQ((Day{2025, 3, 7}).weekday(), 5);  // a Friday
}

TEST(DayTest, WholeDaysAcrossDaylightSavingChanges) {
    ScopedTimeZone zone("Europe/Berlin");
    // Clocks go forward on 30 March 2025 and back on 26 October 2025 there.
    const Day before{2025, 3, 29};
    const Day after{2025, 3, 31};
    // From local midnight to local midnight this is 47 hours, which divided by 24 would round down
    // to 1.
    EXPECT_EQ(after.difference(before), 2);
    EXPECT_EQ(before.add(2), after);
    EXPECT_EQ((Day{2025, 10, 27}).difference(Day{2025, 10, 25}), 2);
    EXPECT_EQ(Day::fromDateTime(after.toLocalDateTime()), after);
    EXPECT_EQ(after.toDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(after.toLocalDateTime().time(), QTime(0, 0));
    // A local moment gives its local date, a UTC moment its UTC date.
    const QDateTime lateUtc(QDate(2025, 3, 30), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(Day::fromDateTime(lateUtc), (Day{2025, 3, 30}));
    // Berlin is two hours ahead of UTC after the change, so 23:30 on the 30th is 01:30 on the
    // 31st.
    EXPECT_EQ(Day::fromDateTime(lateUtc.toLocalTime()), (Day{2025, 3, 31}));
}

TEST(DayTest, ReadingDayStartsAtTheDayStartHour) {
    const QDate date(2025, 3, 7);
    struct Case {
        QTime time;
        int hour;
        Day expected;
    };
    // With the hour 4, 03:59 still belongs to 6 March and 04:00 opens 7 March. The hour 0 gives
    // the plain calendar date.
    for (const Case& c :
         {Case{QTime(3, 59), 4, {2025, 3, 6}}, Case{QTime(4, 0), 4, {2025, 3, 7}}, Case{QTime(2, 30), 4, {2025, 3, 6}},
          Case{QTime(0, 0), 0, {2025, 3, 7}}, Case{QTime(23, 59), 23, {2025, 3, 7}}}) {
        EXPECT_EQ(Day::readingDayOf(QDateTime(date, c.time), c.hour), c.expected) << c.time.toString().toStdString();
    }
}

TEST(DayTest, TimeAtPlacesClockTimesOnTheReadingDay) {
    const Day day{2025, 3, 7};
    // Minute 90 is 01:30, before the day starts at 4, so it falls on the next calendar date.
    EXPECT_EQ(day.timeAt(90, 4), QDateTime(QDate(2025, 3, 8), QTime(1, 30), Qt::LocalTime));
    EXPECT_EQ(day.timeAt(1439, 0), QDateTime(QDate(2025, 3, 7), QTime(23, 59), Qt::LocalTime));
    EXPECT_EQ(day.timeAt(240, 4), QDateTime(QDate(2025, 3, 7), QTime(4, 0), Qt::LocalTime));
    struct Bad {
        int minute;
        int hour;
        const char* name;
    };
    // Minutes run from 0 to 1439 and hours from 0 to 23. With both wrong, the minute is the one
    // named.
    for (const Bad& b : {Bad{1440, 4, "minuteOfDay"}, Bad{-1, 4, "minuteOfDay"}, Bad{1440, 24, "minuteOfDay"},
                         Bad{10, 24, "dayStartHour"}, Bad{10, -1, "dayStartHour"}}) {
        try {
            day.timeAt(b.minute, b.hour);
            ADD_FAILURE() << b.minute << " " << b.hour;
        } catch (const RangeError& e) {
            EXPECT_EQ(e.name(), QString::fromLatin1(b.name));
        }
    }
}

TEST(DayTest, EqualityHashAndOrder) {
    QHash<Day, int> map;
    map[Day{2025, 3, 7}] = 1;
    // The parsed date must find the entry made above; a second entry would leave the value there
    // at 1.
    map[Day::parse(u"2025-3-7")] += 1;
    EXPECT_EQ(map.size(), 1);
    EXPECT_EQ(map.value(Day{2025, 3, 7}), 2);
    EXPECT_LT((Day{2024, 12, 31}), (Day{2025, 1, 1}));
    EXPECT_LT((Day{2025, 1, 31}), (Day{2025, 2, 1}));
}

TEST(PausePeriodTest, Covers) {
    // Without an end the pause runs on indefinitely. The start day counts as paused, and so does
    // the end day where there is one.
    const PausePeriod open{{2025, 3, 10}, std::nullopt};
    const PausePeriod closed{{2025, 3, 10}, Day{2025, 3, 14}};
    EXPECT_FALSE(open.covers({2025, 3, 9}));
    EXPECT_TRUE(open.covers({2025, 3, 10}));
    EXPECT_TRUE(open.covers({2026, 1, 1}));
    EXPECT_TRUE(closed.covers({2025, 3, 14}));
    EXPECT_FALSE(closed.covers({2025, 3, 15}));
}

}  // namespace
}  // namespace norvex
