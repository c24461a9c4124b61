#pragma once

// Our astronomical prayer-time calculator. The solar position follows the standard astronomical
// algorithms (mean elements, equation of the centre, nutation, apparent sidereal time, three-day
// interpolation of right ascension and declination); a time of a solar altitude is the hour angle
// of that altitude, corrected once. Sunrise and sunset use the standard refraction and solar
// semi-diameter (0°50' below the horizon).
//
// Everything is in universal time: a day's times are instants (milliseconds since the epoch).
//
// Where the sun does not rise or set on the date (inside the polar circles), the day is computed
// at the nearest latitude, stepping 0.5° towards the equator, at which it rises and sets on the
// date and the next day; the place's longitude and the date are kept. Where it rises and sets but
// never reaches a twilight angle, the high-latitude rule bounds fajr and isha.

#include "features/prayer/domain/prayer_settings.h"

#include <QDate>

#include <array>

namespace norvex {

// Minutes added to each of the six computed times.
struct MinuteAdjustments {
    int fajr = 0;
    int sunrise = 0;
    int dhuhr = 0;
    int asr = 0;
    int maghrib = 0;
    int isha = 0;
    bool operator==(const MinuteAdjustments&) const = default;
};

enum class HighLatitudeRule { middleOfTheNight, seventhOfTheNight };
constexpr auto enumNames(HighLatitudeRule) {
    return std::to_array<EnumName<HighLatitudeRule>>({{HighLatitudeRule::middleOfTheNight, "middleOfTheNight"},
                                                      {HighLatitudeRule::seventhOfTheNight, "seventhOfTheNight"}});
}

// A standard method's own parameters: degrees of the sun below the horizon, or an isha interval
// in minutes after sunset (then the isha angle is unused).
struct MethodParameters {
    double fajrAngle = 18.0;
    double ishaAngle = 17.0;
    int ishaIntervalMinutes = 0;
    MinuteAdjustments adjustments{};
    // The Moonsighting Committee's seasonal bounds for the ends of twilight replace the
    // high-latitude rule, and from 55° north a seventh of the night bounds fajr and isha.
    bool moonsightingSeasons = false;
    bool operator==(const MethodParameters&) const = default;
};

MethodParameters methodParameters(CalcMethod method);

// The high-latitude rule of a latitude: a seventh of the night beyond 48° (48 itself not), else
// the middle of the night.
HighLatitudeRule highLatitudeRuleFor(double latitude);

struct PrayerCalcInput {
    double latitude = 0.0;
    double longitude = 0.0;
    QDate date{};  // only year, month and day are used
    CalcMethod method = CalcMethod::muslimWorldLeague;
    AsrRule asr = AsrRule::shafii;
    HighLatitudeRule highLatitude = HighLatitudeRule::middleOfTheNight;
    MinuteAdjustments adjustments{};  // the user's, added on top of the method's
};

// fajr, sunrise, dhuhr, asr, maghrib, isha: instants in milliseconds since the epoch, with every
// adjustment applied and taken to the nearest whole minute (30 seconds and more round up).
// Always six finite instants.
using PrayerInstants = std::array<qint64, 6>;
PrayerInstants calculatePrayerTimes(const PrayerCalcInput& input);

// Drops the seconds within the minute and adds a minute when they were 30 or more.
qint64 roundToMinute(qint64 msSinceEpoch);

}  // namespace norvex
