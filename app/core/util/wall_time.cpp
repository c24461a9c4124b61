#include "core/util/wall_time.h"

namespace norvex {

namespace {

constexpr qint64 kWallDaySeconds = 86400;

}  // namespace

std::optional<qint64> instantOfWall(qint64 wall, const QTimeZone& zone) {
    const auto offsetAt = [&zone](qint64 instant) {
        return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
    };
    // The offsets in force a day before and a day after that wall time.
    const int before = offsetAt(wall - kWallDaySeconds);
    const int after = offsetAt(wall + kWallDaySeconds);
    // The same on both sides (nearly every day): the wall time occurs once, at that offset.
    if (before == after) return wall - before;
    std::optional<qint64> earliest;
    for (const int offset : {before, after}) {
        const qint64 instant = wall - offset;
        if (offsetAt(instant) != offset) continue;
        if (!earliest || instant < *earliest) earliest = instant;
    }
    return earliest;
}

QDateTime atWallTime(const QDate& day, int minutes, const QTimeZone& zone) {
    const qint64 midnight = QDate(1970, 1, 1).daysTo(day) * kWallDaySeconds;
    // A skipped wall time lies in a gap of at most a few hours; a day has no gap of 24.
    for (qint64 minute = minutes; minute < minutes + 24 * 60; ++minute)
        if (const std::optional<qint64> instant = instantOfWall(midnight + minute * 60, zone))
            return QDateTime::fromSecsSinceEpoch(*instant, zone);
    return QDateTime(day.addDays(minutes / 1440), QTime(minutes % 1440 / 60, minutes % 60), zone);
}

}  // namespace norvex
