/*
 * Converts between calendar dates, stored text keys and moments. Adding days and taking
 * differences go through the Julian day number, so month and year ends need no special case.
 * readingDayOf and timeAt apply the day-start hour in opposite directions: the first moves an
 * early moment back a day, the second moves an early clock time forward.
 */
#include "features/khatma/domain/day.h"

#include "core/errors/errors.h"
#include "core/errors/value_errors.h"

namespace norvex {

Day Day::today() {
    return fromDateTime(QDateTime::currentDateTime());
}

Day Day::readingDayOf(const QDateTime& moment, int dayStartHour) {
    const Day calendar = fromDateTime(moment);
    // With a start hour of 4, 02:30 on 8 March belongs to 7 March and 04:00 to 8 March.
    return moment.time().hour() < dayStartHour ? calendar.add(-1) : calendar;
}

namespace {

// A decimal number of at most nine digits (so it always fits an int), nothing else.
int decimalPart(QStringView part, QStringView whole) {
    if (part.isEmpty() || part.size() > 9) throw FormatError(QStringLiteral("Invalid day: %1").arg(whole.toString()));
    int value = 0;
    for (const QChar c : part) {
        // Only ASCII digits pass; a sign, a space or an Arabic-Indic digit is refused.
        if (c < u'0' || c > u'9') throw FormatError(QStringLiteral("Invalid day: %1").arg(whole.toString()));
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

Day Day::parse(QStringView text) {
    const auto parts = text.split(u'-');
    if (parts.size() < 3) throw FormatError(QStringLiteral("Invalid day: %1").arg(text.toString()));
    const int y = decimalPart(parts[0], text);
    const int m = decimalPart(parts[1], text);
    const int d = decimalPart(parts[2], text);
    // A day that is not on the calendar (30 February, month 13) would make every later
    // computation wrong, so it is refused like any other malformed key.
    if (!QDate::isValid(y, m, d)) throw FormatError(QStringLiteral("Invalid day: %1").arg(text.toString()));
    return {y, m, d};
}

QString Day::key() const {
    // Zero padding makes the text order of keys match the date order for years 0 to 9999.
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QDateTime Day::toDateTime() const {
    return QDateTime(date(), QTime(0, 0), Qt::UTC);
}

QDateTime Day::toLocalDateTime() const {
    return QDateTime(date(), QTime(0, 0), Qt::LocalTime);
}

Day Day::add(qint64 days) const {
    return days == 0 ? *this : fromNumber(number() + days);
}

qint64 Day::difference(const Day& other) const {
    return number() - other.number();
}

int Day::compareTo(const Day& other) const {
    // Compares year, then month, then day, in the order the fields are declared.
    const auto order = *this <=> other;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QDateTime Day::timeAt(int minuteOfDay, int dayStartHour) const {
    RangeError::check(minuteOfDay, 0, 1439, QStringLiteral("minuteOfDay"));
    RangeError::check(dayStartHour, 0, 23, QStringLiteral("dayStartHour"));
    const int hour = minuteOfDay / 60;
    // With a start hour of 4, minute 150 (02:30) of 7 March falls on 8 March, while minute 240
    // (04:00) stays on 7 March.
    const Day calendar = hour < dayStartHour ? add(1) : *this;
    return QDateTime(calendar.date(), QTime(hour, minuteOfDay % 60), Qt::LocalTime);
}

}  // namespace norvex
