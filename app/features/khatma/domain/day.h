#pragma once

// A local calendar day without a time. Plans start and end on days, credits and pauses are dated
// by them and they are stored as their text key ("2025-03-07"). All arithmetic runs on the day
// number of the proleptic Gregorian calendar (the UTC midnights), so it never depends on the
// local time zone or on daylight-saving changes. Every Day the operations below make is a real
// date.

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstddef>
#include <functional>

namespace norvex {

struct Day {
    int year = 1970;
    int month = 1;
    int day = 1;

    static Day fromDate(QDate date) { return {date.year(), date.month(), date.day()}; }
    // The calendar fields of the date-time in its own zone (local time: its local date).
    static Day fromDateTime(const QDateTime& moment) { return fromDate(moment.date()); }
    static Day today();
    // The day a moment belongs to when reading days start at `dayStartHour` (0 = midnight):
    // a moment before that hour belongs to the previous day.
    static Day readingDayOf(const QDateTime& moment, int dayStartHour);
    // "2025-3-7" and "2025-03-07" give the same day. A text with fewer than three parts, a part
    // that is not a decimal number, or numbers that are not a real date fail with FormatError.
    static Day parse(QStringView text);

    QString key() const;
    QDate date() const { return QDate(year, month, day); }
    // Midnight of the day in UTC.
    QDateTime toDateTime() const;
    // Midnight of the day in local time.
    QDateTime toLocalDateTime() const;

    Day add(qint64 days) const;
    // Whole days from `other` to this day; positive when this day is later.
    qint64 difference(const Day& other) const;
    int compareTo(const Day& other) const;
    // 1 = Monday .. 7 = Sunday.
    int weekday() const { return date().dayOfWeek(); }
    // The local moment on this reading day at which the clock shows `minuteOfDay` (0..1439):
    // a clock time before the day-start hour (0..23) falls on the next calendar day. Fails with
    // RangeError naming "minuteOfDay" or "dayStartHour", the minute checked first.
    QDateTime timeAt(int minuteOfDay, int dayStartHour) const;

    // The day number (Julian day) used for the arithmetic.
    qint64 number() const { return date().toJulianDay(); }
    static Day fromNumber(qint64 julianDay) { return fromDate(QDate::fromJulianDay(julianDay)); }

    auto operator<=>(const Day&) const = default;
    bool operator==(const Day&) const = default;
    // Found by argument-dependent lookup only, so it never hides Qt's own overloads.
    friend size_t qHash(const Day& d, size_t seed = 0) noexcept { return qHashMulti(seed, d.year, d.month, d.day); }
};

}  // namespace norvex

template <>
struct std::hash<norvex::Day> {
    std::size_t operator()(const norvex::Day& d) const noexcept { return qHash(d); }
};
