#pragma once

// A place's prayer day, the prayers around an instant, the names of the time kinds, the
// automatic method by country, and how a place's zone and "today" are found.
//
// Every call computes from scratch; only zone objects are kept, by name.

#include "core/async/clock.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace norvex {

// The seven times of one calendar day, in the place's zone, in PrayerKind order.
struct PrayerDay {
    std::array<QDateTime, 7> times{};

    const QDateTime& operator[](PrayerKind kind) const { return times[std::size_t(kind)]; }
    bool operator==(const PrayerDay&) const = default;
};

struct PrayerWindow {
    PrayerKind next = PrayerKind::fajr;
    QDateTime nextAt{};
    PrayerKind previous = PrayerKind::isha;
    QDateTime previousAt{};
    bool operator==(const PrayerWindow&) const = default;
};

PrayerDay computePrayerDay(const PrayerPlace& place, const QDate& date, const PrayerSettings& settings);

// The first of the five prayers strictly after the instant (over the day before, the day and the
// day after) and the one before it. At exactly a prayer's time that prayer is the previous one.
PrayerWindow prayerWindow(const PrayerPlace& place, const QDateTime& instant, const PrayerSettings& settings);

// The first of the five prayers strictly after the instant on the place's day or the next.
std::optional<std::pair<QDateTime, PrayerKind>> nextPrayerAfter(const PrayerPlace& place, const QDateTime& instant,
                                                                const PrayerSettings& settings);

QString prayerName(const AppLocalizations& l10n, PrayerKind kind);

// The method of a country when the user has chosen none; no code is any other country.
CalcMethod defaultCalcMethod(const std::optional<QString>& countryCode);

// The place's date of the instant when the settings have a place, else the device's date.
QDate prayerToday(const PrayerSettings& settings, const QDateTime& instant);
QDate prayerToday(const PrayerSettings& settings, const Clock& clock = SystemClock::instance());

}  // namespace norvex
