#pragma once

// The one form of a calendar day in keys and stored records: the year's digits without leading
// zeros, "-", the two-digit month, "-", the two-digit day ("2025-03-07").

#include <QDate>
#include <QDateTime>
#include <QString>

namespace norvex {

QString calendarDayKey(const QDate& day);

// The day of `time` in its own zone, not converted to any other.
inline QString dayKey(const QDateTime& time) {
    return calendarDayKey(time.date());
}

}  // namespace norvex
