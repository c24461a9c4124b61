#pragma once

// The repeating salawat reminder: its times, and what the prayer runtime's beat plays when one
// of them fell due since the beat before.
//
// Times are wall-clock times of the local calendar days (the zone of the instant they are asked
// from): on a day that skips an hour a time inside the gap moves to the first minute after it,
// and a time the day has twice is taken once.

#include "features/adhkar/domain/adhkar_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

class AdhanDownloads;
class AppLocalizations;

// The shortest interval between two salawat, in minutes.
inline constexpr int kShortestSalawatInterval = 15;
// How late after its time a salawat still plays.
inline constexpr qint64 kSalawatLateMs = 120'000;

// The next salawat times strictly after `from` and less than 48 hours after it, earliest first,
// at most `count`; none while the reminder is off.
QList<QDateTime> salawatTimes(const adhkar::AdhkarSettings& settings, const QDateTime& from, int count = 4);

struct SalawatPlayback {
    QStringList sources{};
    QString title{};
    QString body{};
    bool operator==(const SalawatPlayback&) const = default;
};

// What to play when a salawat time lies after `prev`, not after `now` and at most two minutes
// before it, while nothing plays (`playing` false), the reminder is on and the recording is
// installed; none otherwise.
std::optional<SalawatPlayback> salawatDue(const adhkar::AdhkarSettings& settings, const AdhanDownloads& downloads,
                                          bool playing, const QDateTime& prev, const QDateTime& now,
                                          const AppLocalizations& texts);

}  // namespace norvex
