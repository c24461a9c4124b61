#pragma once

// Wall-clock times of calendar days in a time zone, across changes of daylight saving time: a
// wall time the day skips moves to the first minute after it that exists, one the day has twice
// is taken at its first occurrence.

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace norvex {

// The instant (seconds since the epoch) at which `zone`'s wall clock reads `wall` (seconds since
// the epoch counted as if UTC), the earliest when it reads it twice; none when the clock skips it.
std::optional<qint64> instantOfWall(qint64 wall, const QTimeZone& zone);

// The instant `minutes` after the start of `day` on the wall clock of `zone` (1440 and more fall
// on the days after), moved forward to the first minute that exists when the clock skips it.
QDateTime atWallTime(const QDate& day, int minutes, const QTimeZone& zone);

}  // namespace norvex
